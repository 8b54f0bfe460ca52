#pragma once
// The rows of the recycler's demo scenes: one entry, one data object and one view controller per kind of
// row. Reached from no screen of the application. Main thread.
#include "host/render/Color.h"
#include "host/scene/Component.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host::render {
class Image;
}
namespace host::ui {
class Image;
class Text;
}  // namespace host::ui

namespace QUV::Kit::UiKit::Demo {

using Sprite = std::shared_ptr<const host::render::Image>;

// 0xRRGGBBAA, opaque black unless set.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  host::render::Color ToColor() const { return host::render::Color::Rgba8(r, g, b, a); }
};

// Sets a row's look; every controller offers what its row needs.
class DemoRowController : public host::Component {
 public:
  host::ui::Image* _icon = nullptr;
  host::ui::Text* _title = nullptr;
  host::ui::Text* _description = nullptr;

  void SetSprite(const Sprite& sprite);
  void SetTitle(const std::string& text, Color32 color);
  void SetDescription(const std::string& text, Color32 color);
};
class DemoCatalogRowController final : public DemoRowController {};
class DemoListRowController final : public DemoRowController {};
class DemoGridCellController final : public DemoRowController {};
class DemoGridTitleController final : public DemoRowController {};

struct DemoCatalogRowConfig final : Recycler::RecyclableEntryConfig {
  Sprite Icon;
  std::string Title;
  Color32 TitleColor;
};
struct DemoListRowConfig final : Recycler::RecyclableEntryConfig {
  Sprite Icon;
  std::string Title;
  Color32 TitleColor;
  std::string Description;
  Color32 DescriptionColor;
};
struct DemoGridCellConfig final : Recycler::RecyclableEntryConfig {
  Sprite Icon;
  std::string Title;
  Color32 TitleColor;
};
struct DemoGridTitleConfig final : Recycler::RecyclableEntryConfig {
  std::string Title;
};

// Finds its controller on the lent view and fills it; forgets it when the loan ends.
template <class Config, class Controller>
class DemoEntry : public Recycler::RecyclableEntry {
 protected:
  void HandleDataChange() override {}
  void HandleVisibilityChange() override {}
  void AbandonView() override { _controller = nullptr; }
  void PrepareView(const Recycler::RecyclableEntryConfig& data) override {
    _controller = _viewObject ? _viewObject->GetComponent<Controller>() : nullptr;
    if (_controller) Fill(*_controller, static_cast<const Config&>(data));
  }
  virtual void Fill(Controller& controller, const Config& config) = 0;

 private:
  Controller* _controller = nullptr;
};

class DemoCatalogRow final : public DemoEntry<DemoCatalogRowConfig, DemoCatalogRowController> {
  void Fill(DemoCatalogRowController& c, const DemoCatalogRowConfig& d) override;
};
class DemoListRow final : public DemoEntry<DemoListRowConfig, DemoListRowController> {
  void Fill(DemoListRowController& c, const DemoListRowConfig& d) override;
};
class DemoGridCell final : public DemoEntry<DemoGridCellConfig, DemoGridCellController> {
  void Fill(DemoGridCellController& c, const DemoGridCellConfig& d) override;
};
class DemoGridTitle final : public DemoEntry<DemoGridTitleConfig, DemoGridTitleController> {
  void Fill(DemoGridTitleController& c, const DemoGridTitleConfig& d) override;
};

}  // namespace QUV::Kit::UiKit::Demo
