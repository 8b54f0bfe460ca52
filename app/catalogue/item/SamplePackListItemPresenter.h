#pragma once
// One pack as a cell of any pack list: it fills the cell it is lent, keeps the cell's preview look in step
// with the preview service, and reports a cover tap through a process-wide event that the catalogue tab
// answers; the cell itself neither downloads nor loads. Main thread.
#include "app/catalogue/item/SamplePackItemData.h"
#include "app/packs/GorrinSamplePack.h"
#include "app/packs/preview/PreviewManager.h"
#include "host/core/Event.h"
#include "kits/ui-kit/distant-texture/DistantTextureManager.h"
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <optional>
#include <string>

namespace TreskScripts::SamplePackItem {

class SamplePackListItemBehaviour;

class SamplePackListItemPresenter final : public QUV::Kit::UiKit::Recycler::RecyclableEntry {
 public:
  using SamplePackClicked = void(const Gorrin::GorrinSamplePackPtr& pack);
  using SamplePackFocused = void(const std::optional<std::string>& samplePackId);

  // Shared by every cell of every list, for the life of the running host.
  static host::Event<const Gorrin::GorrinSamplePackPtr&>& SamplePackClickedEvent();
  // A pack id to focus, or none to clear the focus.
  static host::Event<const std::optional<std::string>&>& ClickFocusEvent();

  const Gorrin::GorrinSamplePackPtr& GetData() const { return _samplePack; }
  const std::string& SamplePackId() const { return _samplePackId; }
  SamplePackListItemBehaviour* View() const { return _view; }

  void OnCoverClicked();
  void HandlePreviewClicked();
  void SetFocus(bool focused);
  void SetPreviewPlaying(bool playing);

 protected:
  void HandleDataChange() override;
  void PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig& data) override;
  void AbandonView() override;
  void HandleVisibilityChange() override {}

 private:
  void SyncWithPreviewStatus(Audio::Preview::PreviewStatus status);
  void SyncSamplePackState();

  SamplePackListItemBehaviour* _view = nullptr;
  Sample::SampleManager* _sampleManager = nullptr;
  Audio::Preview::PreviewManager* _previewManager = nullptr;
  SamplePackItemReferencesPtr _references;
  std::string _samplePackId;
  Gorrin::GorrinSamplePackPtr _samplePack;
  QUV::Kit::UiKit::DistantTexture::TextureCallPtr _textureCall;
  host::Subscription _previewChanged, _currentPackChanged;
};

}  // namespace TreskScripts::SamplePackItem
