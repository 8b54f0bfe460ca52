#include "kits/ui-kit/demo/DemoRows.h"

#include "host/scene/Node.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace QUV::Kit::UiKit::Demo {

void DemoRowController::SetSprite(const Sprite& sprite) {
  if (!_icon) return;
  _icon->SetSprite(sprite);
  _icon->GetNode().SetActive(sprite != nullptr);
}

void DemoRowController::SetTitle(const std::string& text, Color32 color) {
  if (!_title) return;
  _title->SetText(text);
  _title->SetColor(color.ToColor());
}

void DemoRowController::SetDescription(const std::string& text, Color32 color) {
  if (!_description) return;
  _description->SetText(text);
  _description->SetColor(color.ToColor());
}

void DemoCatalogRow::Fill(DemoCatalogRowController& c, const DemoCatalogRowConfig& d) {
  c.SetSprite(d.Icon);
  c.SetTitle(d.Title, d.TitleColor);
}

void DemoListRow::Fill(DemoListRowController& c, const DemoListRowConfig& d) {
  c.SetSprite(d.Icon);
  c.SetTitle(d.Title, d.TitleColor);
  c.SetDescription(d.Description, d.DescriptionColor);
}

void DemoGridCell::Fill(DemoGridCellController& c, const DemoGridCellConfig& d) {
  c.SetSprite(d.Icon);
  c.SetTitle(d.Title, d.TitleColor);
}

void DemoGridTitle::Fill(DemoGridTitleController& c, const DemoGridTitleConfig& d) {
  c.SetTitle(d.Title, {255, 255, 255, 255});
}

}  // namespace QUV::Kit::UiKit::Demo
