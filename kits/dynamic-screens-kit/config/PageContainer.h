#pragma once
// A page-container file: a single page, or horizontal steps with optional pages drawn below and above them.
// Plain data filled by the configuration reader. Any thread.
#include <string>
#include <variant>
#include <vector>

namespace QUV::Kit::DynamicScreens {

// A state a page container declares; the first value is its initial one.
struct ContextualState {
  std::string identifier;
  std::vector<std::string> values;
};

// What both kinds carry. Of "platform_dependant_properties" only "contextual_states" is kept.
struct PageContainer {
  std::string uuid;
  std::string title;
  std::string orientation;
  std::string type;  // the service's own name for the kind; the kinds are told apart by "page_filename"
  std::vector<ContextualState> contextual_states;
};

struct PageContainerSingle : PageContainer {
  std::string page_filename;  // present in the file, which is what makes it this kind
  std::string page_uuid;
};

// One step: the page that slides, and a page read with it but never shown.
struct HorizontalDynamicPage {
  std::string moving_page_filename;
  std::string moving_page_uuid;
  std::string static_page_filename;
  std::string static_page_uuid;
};

struct PageContainerHorizontal : PageContainer {
  bool swipeable = false;
  std::string foreground_page_filename;  // empty: none
  std::string foreground_page_uuid;
  std::string background_page_filename;  // empty: none
  std::string background_page_uuid;
  std::vector<HorizontalDynamicPage> step_by_step_pages;  // left to right
};

using PageContainerRecord = std::variant<PageContainerSingle, PageContainerHorizontal>;

inline const PageContainer& Common(const PageContainerRecord& record) {
  if (const auto* single = std::get_if<PageContainerSingle>(&record)) return *single;
  return std::get<PageContainerHorizontal>(record);
}

}  // namespace QUV::Kit::DynamicScreens
