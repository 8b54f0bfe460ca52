#pragma once
// The application's own content in the onboarding's embedded element: a cross that leaves the onboarding.
// Main thread.
#include "host/scene/Component.h"
#include "host/scene/Ref.h"
#include "kits/dynamic-screens-kit/contracts/HostViews.h"

#include <functional>
#include <memory>
#include <vector>

namespace GorrinScripts::DynamicScreens {

using CrossTemplate = std::function<std::unique_ptr<host::Node>()>;

// The cross's own node is what the embedded element shows.
class EmbeddedUiCross final : public host::Component, public QUV::Kit::DynamicScreens::IEmbeddedUiElement {
 public:
  std::string GetId() const override;
  void GoToNextView() override {}
  host::Node* GetRoot() override { return &GetNode(); }
};

// An inactive cross over a round button "EmbeddedCrossButton" that ends the server-driven flow.
std::unique_ptr<host::Node> EmbeddedUiCrossTemplate();

class GorrinDynamicScreenEmbeddedUiObserver final : public host::Component,
                                                    public QUV::Kit::DynamicScreens::EmbeddedUiObserver {
 public:
  void Init(CrossTemplate crossTemplate) { _crossTemplate = std::move(crossTemplate); }

  // Only the element of the cross's id gets one.
  void OnCustomViewInstantiated(QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) override;
  // Each element keeps its own cross, which is put away while its slide is hidden and shown with it again.
  void OnCustomViewWillBeDisplayed(QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) override;
  void OnCustomViewDisplayed(QUV::Kit::DynamicScreens::IEmbeddedUiElement&) override {}
  void OnCustomViewHidden(QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi) override;

 private:
  host::Node* CrossOf(QUV::Kit::DynamicScreens::IEmbeddedUiElement& embeddedUi);

  CrossTemplate _crossTemplate;
  // A cross lives under its element's node and goes with it; the list forgets what has gone.
  std::vector<host::Ref<host::Node>> _crosses;
};

}  // namespace GorrinScripts::DynamicScreens
