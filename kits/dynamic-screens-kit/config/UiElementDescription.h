#pragma once
// One view of a page: its common parameters and the keys of its kind. Plain data filled by the configuration
// reader; a key of the wrong JSON type is absent here. Any thread.
#include "kits/dynamic-screens-kit/config/ActionRules.h"
#include "kits/dynamic-screens-kit/config/DynamicConfiguration.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QUV::Kit::DynamicScreens {

struct AnimationParameters {
  std::string style;  // "fadeIn", "fadeOut", "slideUp", ...; anything else is ignored
  double duration = 0;
  double initialDelay = 0;
  double loopDelay = 0;
  double loop = 0;  // 0 once, negative forever, positive the number of runs

  // The number of runs: 0 for forever, else at least 1; halves round to the even count.
  int RunCount() const;
};

struct ConditionalDisplayRule {
  bool displayed = false;
  OrderedStringMap conditions;
};

struct UiElementParameters {
  bool hidden = false;
  // Absent means shown; the reader warns that the descriptor seems broken.
  std::optional<std::vector<ConditionalDisplayRule>> conditionalDisplayRules;
  std::array<double, 2> size{};      // width as a fraction of the page width, height in page heights
  std::array<double, 2> position{};  // top-left corner, y from the top
  std::vector<std::pair<std::string, double>> margins;
  double cornerRadius = 0;
  std::string backgroundColor;
  double alpha = 0;
  double borderWidth = 0;
  std::string borderColor;
  std::vector<AnimationParameters> animations;
};

// The kind's own keys. Text keys hold only JSON strings, numbers only JSON numbers, bools only JSON booleans.
struct TypeParameters {
  OrderedStringMap iPhoneURLs;  // "1", "2", "3" -> URL by screen quality
  OrderedStringMap iPadURLs;
  std::optional<std::string> contentMode;
  std::optional<std::string> tintColor;
  std::optional<std::string> text;
  std::optional<std::string> capitalization;
  std::optional<double> fontSize;
  std::optional<std::string> alignment;
  std::optional<std::string> fontType;
  std::optional<std::string> systemFontStyle;
  std::optional<std::string> systemFontWeight;
  std::optional<std::string> otherFontName;
  std::optional<std::string> fontColor;
  std::optional<bool> isUnderlined;
  std::optional<std::string> textfield_style;
  std::optional<std::string> action;  // checkbox: "gdpr"; button: the action name
  bool actionNotText = false;         // present but no text: a button reads it as "continue"
  std::optional<std::string> style;   // slide indicator: "dark" or light
  std::optional<std::string> videoURL;
  std::optional<double> loop;
  std::optional<std::string> id;  // custom view: the embedded element's id
  std::optional<ActionParameters> actionParameters;
  bool actionParametersMalformed = false;  // present but not an object: the button is not created
  std::vector<ConditionalActionRule> actionsAfterSuccessConditionalRules;
};

struct UiElementDescription {
  std::string id;
  std::string name;
  std::string type;  // "label", "textfield", "button", "checkbox", "image", "video", "view", ...
  UiElementParameters viewParameters;
  TypeParameters typeParameters;
};

}  // namespace QUV::Kit::DynamicScreens
