/*
 * Turns the JSON text of a root, page container or page file into plain records. Each public
 * reader parses the text into one JSON tree, then passes its objects down through small per-record
 * functions, which pick members out with the typed helpers at the top. Those helpers answer a
 * missing or wrongly typed member with an empty value, so a bad field costs that field and not the
 * whole file. The functions keep no state between calls, and the records hold copies, so the tree
 * can go when a reader returns.
 */
#include "kits/dynamic-screens-kit/config/ConfigurationReader.h"

#include "host/core/Errors.h"
#include "host/io/Json.h"

#include <nlohmann/json.hpp>

#include <string>

namespace QUV::Kit::DynamicScreens {

namespace {

using host::io::FindMember;
using host::io::Json;

Json ParseObject(std::string_view text) {
  // The depth limit also caps the recursion of ReadActionRule and ReadChainRule, which follows the
  // nesting of the input.
  Json json = host::io::ParseJson(text, {.maxBytes = MaxConfigurationFileBytes, .maxDepth = 64});
  if (!json.is_object()) throw host::FormatError("configuration file: the top level is not an object");
  return json;
}

std::string Text(const Json& object, std::string_view key) { return host::io::GetString(object, key); }

// Keeps an empty text apart from no text: "" gives a value that holds an empty string, while a
// missing, null or numeric member gives none.
std::optional<std::string> OptionalText(const Json& object, std::string_view key) {
  const Json* member = FindMember(object, key);
  if (!member || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

// Integers and fractions both count, so 12 and 12.5 give a double, but the text "12" gives none.
std::optional<double> OptionalNumber(const Json& object, std::string_view key) {
  const Json* member = FindMember(object, key);
  if (!member || !member->is_number()) return std::nullopt;
  return member->get<double>();
}

std::optional<bool> OptionalBool(const Json& object, std::string_view key) {
  const Json* member = FindMember(object, key);
  if (!member || !member->is_boolean()) return std::nullopt;
  return member->get<bool>();
}

// Elements of an array member that are objects, skipping anything else.
template <class Read>
auto ObjectList(const Json& object, std::string_view key, Read read) {
  std::vector<decltype(read(object))> list;
  const Json* member = FindMember(object, key);
  // A missing member and an empty array give the same empty list; a caller that must tell them
  // apart has to look at the member itself.
  if (!member || !member->is_array()) return list;
  for (const Json& item : *member) {
    if (item.is_object()) list.push_back(read(item));
  }
  return list;
}

// Skipped elements leave no gap: ["a", 1, "b"] gives two entries, so an index here need not match
// the one in the file.
std::vector<std::string> TextList(const Json& object, std::string_view key) {
  std::vector<std::string> list;
  const Json* member = FindMember(object, key);
  if (!member || !member->is_array()) return list;
  for (const Json& item : *member) {
    if (item.is_string()) list.push_back(item.get<std::string>());
  }
  return list;
}

// Values that are not text are kept as their JSON text, so a number still matches "1".
OrderedStringMap TextMap(const Json& object, std::string_view key) {
  OrderedStringMap map;
  const Json* member = FindMember(object, key);
  if (!member || !member->is_object()) return map;
  for (const auto& [k, v] : member->items()) {
    // A null drops its key, so a lookup misses it instead of finding the text "null".
    if (v.is_null()) continue;
    // Text is taken by value because its JSON form would carry the quotes and no longer equal the
    // plain text.
    map.emplace_back(k, v.is_string() ? v.get<std::string>() : host::io::Dump(v));
  }
  return map;
}

// Filled slot by slot from 0, 0, so unlike in the lists a bad element does not shift the next one:
// ["x", 5] gives 0 and 5, [7] gives 7 and 0, and a third element is ignored.
std::array<double, 2> Pair(const Json& object, std::string_view key) {
  std::array<double, 2> pair{};
  const Json* member = FindMember(object, key);
  if (!member || !member->is_array()) return pair;
  for (size_t i = 0; i < 2 && i < member->size(); ++i) {
    if ((*member)[i].is_number()) pair[i] = (*member)[i].get<double>();
  }
  return pair;
}

NavigationGraph ReadGraph(const Json& o) {
  // Values go in by position, so their order must follow the field order of the struct. A swap of
  // two fields of one type still compiles; ReadStep, with four texts, is the easiest to get wrong.
  return {Text(o, "uuid"), Text(o, "root_page_container_uuid"), TextList(o, "requirements"),
          TextList(o, "capabilities"), TextMap(o, "navigation_target_to_page_container_uuid")};
}

PageContainerMetadata ReadContainerMetadata(const Json& o) {
  return {Text(o, "uuid"), TextList(o, "requirements"), TextList(o, "capabilities"), Text(o, "filename"),
          Text(o, "title")};
}

ContextualState ReadContextualState(const Json& o) { return {Text(o, "identifier"), TextList(o, "values")}; }

// Fills the part that both container kinds share; ReadPageContainer calls it first and then adds
// the fields of the kind it chose.
void ReadCommon(const Json& o, PageContainer& container) {
  container.uuid = Text(o, "uuid");
  container.title = Text(o, "title");
  container.orientation = Text(o, "orientation");
  container.type = Text(o, "type");
  if (const Json* properties = FindMember(o, "platform_dependant_properties"); properties && properties->is_object()) {
    container.contextual_states = ObjectList(*properties, "contextual_states", ReadContextualState);
  }
}

HorizontalDynamicPage ReadStep(const Json& o) {
  return {Text(o, "moving_page_filename"), Text(o, "moving_page_uuid"), Text(o, "static_page_filename"),
          Text(o, "static_page_uuid")};
}

// The loop number is stored as given, because AnimationParameters::RunCount gives negative and
// fractional values their own meaning.
AnimationParameters ReadAnimation(const Json& o) {
  return {Text(o, "style"), host::io::GetDouble(o, "duration"), host::io::GetDouble(o, "initialDelay"),
          host::io::GetDouble(o, "loopDelay"), host::io::GetDouble(o, "loop")};
}

ConditionalDisplayRule ReadDisplayRule(const Json& o) {
  return {host::io::GetBool(o, "displayed"), TextMap(o, "conditions")};
}

ContextualStateAction ReadStateAction(const Json& o) {
  return {Text(o, "contextualStateIdentifier"), Text(o, "targetValue")};
}

ConditionalNavigationTargetRule ReadNavigationRule(const Json& o) {
  return {TextMap(o, "conditions"), Text(o, "value")};
}

ActionParameters ReadActionParameters(const Json& o) {
  ActionParameters parameters;
  parameters.actionParameter = OptionalText(o, "actionParameter");
  parameters.url = OptionalText(o, "url");
  parameters.insert_tracking = host::io::GetBool(o, "insert_tracking");
  parameters.contextualStateActions = ObjectList(o, "contextualStateActions", ReadStateAction);
  // Assigned only when the key holds an array: an absent key leaves the field at its default,
  // while an empty array assigns an empty list.
  if (const Json* rules = FindMember(o, "navigationTargetConditionalRules"); rules && rules->is_array()) {
    parameters.navigationTargetConditionalRules = ObjectList(o, "navigationTargetConditionalRules", ReadNavigationRule);
  }
  parameters.buttonStyle = OptionalText(o, "buttonStyle");
  return parameters;
}

// A member of the wrong type reads as none here, without the mark that ReadTypeParameters sets for
// the same key on a view.
std::optional<ActionParameters> OptionalActionParameters(const Json& o) {
  const Json* member = FindMember(o, "actionParameters");
  if (!member || !member->is_object()) return std::nullopt;
  return ReadActionParameters(*member);
}

// Declared ahead because the two readers need each other: an action rule lists chain rules, and a
// chain rule lists the action rules that follow its success.
ConditionalActionRule ReadActionRule(const Json& o);

ConditionalActionChainRule ReadChainRule(const Json& o) {
  return {OptionalText(o, "action"), OptionalActionParameters(o),
          ObjectList(o, "actionsAfterSuccessConditionalRules", ReadActionRule)};
}

// Depth is bounded by the JSON reader's nesting limit.
ConditionalActionRule ReadActionRule(const Json& o) {
  // Each round from one action rule to the next nests four levels deeper (object, array, object,
  // array), so a depth of 64 leaves room for fewer than 16 rounds.
  return {TextMap(o, "conditions"), ObjectList(o, "value", ReadChainRule)};
}

UiElementParameters ReadViewParameters(const Json& o) {
  UiElementParameters p;
  p.hidden = host::io::GetBool(o, "hidden");
  if (const Json* rules = FindMember(o, "conditionalDisplayRules"); rules && rules->is_array()) {
    p.conditionalDisplayRules = ObjectList(o, "conditionalDisplayRules", ReadDisplayRule);
  }
  p.size = Pair(o, "size");
  p.position = Pair(o, "position");
  if (const Json* margins = FindMember(o, "margins"); margins && margins->is_object()) {
    for (const auto& [k, v] : margins->items()) {
      // A margin that is not a number is left out rather than stored as 0, so it looks the same as
      // one that was never given.
      if (v.is_number()) p.margins.emplace_back(k, v.get<double>());
    }
  }
  p.cornerRadius = host::io::GetDouble(o, "cornerRadius");
  p.backgroundColor = Text(o, "backgroundColor");
  p.alpha = host::io::GetDouble(o, "alpha");
  p.borderWidth = host::io::GetDouble(o, "borderWidth");
  p.borderColor = Text(o, "borderColor");
  p.animations = ObjectList(o, "animations", ReadAnimation);
  return p;
}

// One flat record serves all view types. The view's type is not consulted, so a field is read
// wherever it appears, and the optional ones show what the file really gave.
TypeParameters ReadTypeParameters(const Json& o) {
  TypeParameters t;
  t.iPhoneURLs = TextMap(o, "iPhoneURLs");
  t.iPadURLs = TextMap(o, "iPadURLs");
  t.contentMode = OptionalText(o, "contentMode");
  t.tintColor = OptionalText(o, "tintColor");
  t.text = OptionalText(o, "text");
  t.capitalization = OptionalText(o, "capitalization");
  t.fontSize = OptionalNumber(o, "fontSize");
  t.alignment = OptionalText(o, "alignment");
  t.fontType = OptionalText(o, "fontType");
  t.systemFontStyle = OptionalText(o, "systemFontStyle");
  t.systemFontWeight = OptionalText(o, "systemFontWeight");
  t.otherFontName = OptionalText(o, "otherFontName");
  t.fontColor = OptionalText(o, "fontColor");
  t.isUnderlined = OptionalBool(o, "isUnderlined");
  t.textfield_style = OptionalText(o, "textfield_style");
  t.action = OptionalText(o, "action");
  // OptionalText gives none both for no action and for one of the wrong type. The mark separates
  // them: absent or null leaves it unset, while 5 or {} sets it.
  if (const Json* action = FindMember(o, "action"); action && !action->is_null() && !action->is_string())
    t.actionNotText = true;
  t.style = OptionalText(o, "style");
  t.videoURL = OptionalText(o, "videoURL");
  t.loop = OptionalNumber(o, "loop");
  t.id = OptionalText(o, "id");
  // Three outcomes: absent or null sets nothing, an object is read, and anything else, such as a
  // text or an array, sets the mark so it does not pass for an action without parameters.
  if (const Json* parameters = FindMember(o, "actionParameters"); parameters && !parameters->is_null()) {
    if (parameters->is_object()) {
      t.actionParameters = ReadActionParameters(*parameters);
    } else {
      t.actionParametersMalformed = true;
    }
  }
  t.actionsAfterSuccessConditionalRules = ObjectList(o, "actionsAfterSuccessConditionalRules", ReadActionRule);
  return t;
}

UiElementDescription ReadView(const Json& o) {
  // Both parameter blocks start from {} and stay so when their object is missing, so a bare view
  // still gives a record.
  UiElementDescription view{Text(o, "id"), Text(o, "name"), Text(o, "type"), {}, {}};
  if (const Json* p = FindMember(o, "viewParameters"); p && p->is_object())
    view.viewParameters = ReadViewParameters(*p);
  if (const Json* p = FindMember(o, "typeParameters"); p && p->is_object())
    view.typeParameters = ReadTypeParameters(*p);
  return view;
}

Page ReadPage(const Json& o) {
  Page page;
  page.viewID = Text(o, "viewID");
  page.capabilities = TextList(o, "capabilities");
  // Counted on the raw array before any view is read, so an oversized page builds no view records.
  // Elements that are not objects count too, although ObjectList would skip them; 256 pass and 257
  // throw.
  if (const Json* views = FindMember(o, "views"); views && views->is_array() && views->size() > MaxViewsPerPage)
    throw host::FormatError("a page has " + std::to_string(views->size()) + " views, more than " +
                            std::to_string(MaxViewsPerPage));
  page.views = ObjectList(o, "views", ReadView);
  page.backgroundColor = Text(o, "backgroundColor");
  page.backgroundImage = Text(o, "backgroundImage");
  page.scrollable = host::io::GetBool(o, "scrollable");
  page.hideIfRegistered = host::io::GetBool(o, "hideIfRegistered");
  page.hideIfTrackingPermissionDetermined = host::io::GetBool(o, "hideIfTrackingPermissionDetermined");
  page.transition = OptionalText(o, "transition");
  page.locked = host::io::GetBool(o, "locked");
  page.isOverriden = host::io::GetBool(o, "isOverriden");
  return page;
}

std::optional<Page> OptionalPage(const Json& o, std::string_view key) {
  const Json* member = FindMember(o, key);
  if (!member || !member->is_object()) return std::nullopt;
  return ReadPage(*member);
}

}  // namespace

DynamicConfiguration ReadDynamicConfiguration(std::string_view text) {
  const Json o = ParseObject(text);
  DynamicConfiguration configuration;
  configuration.uuid = Text(o, "uuid");
  configuration.extra_keys = TextMap(o, "extra_keys");
  // Without a pack object the field stays none, and GetNavigationGraphForPlacement then finds no
  // graph for any placement.
  if (const Json* pack = FindMember(o, "navigation_pack"); pack && pack->is_object()) {
    configuration.navigation_pack =
        NavigationPack{Text(*pack, "uuid"), TextMap(*pack, "placement_key_to_navigation_graph_uuid")};
  }
  // Graphs name their containers by uuid, and those links are not checked here; a dangling one
  // shows only when it is looked up.
  configuration.navigation_graphs = ObjectList(o, "navigation_graphs", ReadGraph);
  configuration.page_containers = ObjectList(o, "page_containers", ReadContainerMetadata);
  return configuration;
}

PageContainerRecord ReadPageContainer(std::string_view text) {
  const Json o = ParseObject(text);
  // An empty text still selects the single kind, while a null or a number falls through to the
  // horizontal one.
  if (const auto pageFilename = OptionalText(o, "page_filename")) {
    PageContainerSingle single;
    ReadCommon(o, single);
    single.page_filename = *pageFilename;
    single.page_uuid = Text(o, "page_uuid");
    return single;
  }
  PageContainerHorizontal horizontal;
  ReadCommon(o, horizontal);
  horizontal.swipeable = host::io::GetBool(o, "swipeable");
  horizontal.foreground_page_filename = Text(o, "foreground_page_filename");
  horizontal.foreground_page_uuid = Text(o, "foreground_page_uuid");
  horizontal.background_page_filename = Text(o, "background_page_filename");
  horizontal.background_page_uuid = Text(o, "background_page_uuid");
  // The number of steps is not limited here; callers pass the record to CheckBounds before they
  // use it.
  horizontal.step_by_step_pages = ObjectList(o, "step_by_step_pages", ReadStep);
  return horizontal;
}

std::optional<Page> ReadPageFile(std::string_view text, bool landscape) {
  const Json o = ParseObject(text);
  // Null counts as absent, but a value of the wrong type counts as present: {"portrait": 5} is an
  // oriented file without a usable page.
  const auto present = [&o](std::string_view key) {
    const Json* member = FindMember(o, key);
    return member && !member->is_null();
  };
  // One key is enough to make the file oriented. With only a portrait page, a landscape screen
  // gets none and not the portrait page.
  if (present("portrait") || present("landscape")) {
    return OptionalPage(o, landscape ? "landscape" : "portrait");
  }
  return ReadPage(o);
}

// Being separate from ReadPageContainer, this lets a caller tell an oversized container from an
// unreadable one: on unpacking, the unreadable one is skipped, while a failure here rejects the
// archive. A single container passes; a horizontal one passes with 32 steps and throws with 33.
void CheckBounds(const PageContainerRecord& container) {
  const auto* horizontal = std::get_if<PageContainerHorizontal>(&container);
  if (horizontal && horizontal->step_by_step_pages.size() > MaxStepsPerContainer)
    throw host::FormatError("a container has " + std::to_string(horizontal->step_by_step_pages.size()) +
                            " steps, more than " + std::to_string(MaxStepsPerContainer));
}

}  // namespace QUV::Kit::DynamicScreens
