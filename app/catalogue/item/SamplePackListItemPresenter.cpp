/*
 * Binds one pack to a borrowed cell. HandleDataChange looks up the pack and services, PrepareView
 * fills the cell and subscribes to changes, and AbandonView undoes this before the cell goes back.
 * The entry outlives its view, so the methods that can run without a cell check the view pointer
 * first. Preview state lives in the preview manager, from which a cell that returns to view reads
 * it again.
 */
#include "app/catalogue/item/SamplePackListItemPresenter.h"

#include "app/catalogue/item/SamplePackListItemBehaviour.h"
#include "app/packs/sample/SampleManager.h"
#include "app/shell/QualityManager.h"
#include "host/core/Host.h"
#include "host/core/Log.h"

namespace TreskScripts::SamplePackItem {

using Audio::Preview::PreviewStatus;

namespace {
// Both events sit in one slot of the current host, so all cells under that host raise and hear the
// same pair.
struct EventSlot {
  host::Event<const Gorrin::GorrinSamplePackPtr&> clicked;
  host::Event<const std::optional<std::string>&> focus;
};
}  // namespace

host::Event<const Gorrin::GorrinSamplePackPtr&>& SamplePackListItemPresenter::SamplePackClickedEvent() {
  return host::Host::Current().Slot<EventSlot>().clicked;
}
host::Event<const std::optional<std::string>&>& SamplePackListItemPresenter::ClickFocusEvent() {
  return host::Host::Current().Slot<EventSlot>().focus;
}

void SamplePackListItemPresenter::HandleDataChange() {
  // The cast is unchecked: entries of this type must be given a SamplePackItemData. PrepareView
  // relies on the fields set here.
  const auto& data = static_cast<const SamplePackItemData&>(*_config);
  _references = data.References;
  _samplePackId = data.SamplePackId;
  _previewManager = _references->PreviewManager;
  _sampleManager = _references->SampleManager;
  _samplePack = _sampleManager->GetSamplePack(_samplePackId);
}

void SamplePackListItemPresenter::PrepareView(const QUV::Kit::UiKit::Recycler::RecyclableEntryConfig&) {
  _view = _viewObject->GetComponent<SamplePackListItemBehaviour>();
  if (!_view) throw host::ArgumentError("A pack cell needs its view component");
  _view->SetPresenter(this);
  // The placeholder goes in first and stays if the pack has no cover id or there is no picture
  // service.
  _view->SetCover(_references->PlaceHolder);

  auto quality = _references->ScreenHelper->ReadScreenQuality();
  auto coverId = _samplePack->PackFilesIdContainer().GetCoverId(quality, DistantTexture::CoverQuality::Small);
  if (coverId && _references->SpriteDisplayer) {
    // The cell may be lent to another pack before the picture comes; the call is cancelled then.
    host::Ref<SamplePackListItemBehaviour> view = _view;
    _textureCall = _references->SpriteDisplayer->DisplayQuvFileTexture(
        *coverId,
        [view](const QUV::Kit::UiKit::DistantTexture::Sprite& sprite) {
          if (view) view->SetCover(sprite);
        },
        {});
  }
  // Here only Playing counts as active; SyncWithPreviewStatus below also counts Loading and shows
  // the preview button.
  bool playing = _previewManager->GetPreviewStatus(_samplePack) == PreviewStatus::Playing;
  _view->SetHighlight(playing);
  _view->SetPreviewPlaying(playing);
  _view->SetTitle(_samplePack->Title());
  _view->SetSubtitle(_samplePack->Artist());
  SyncWithPreviewStatus(_previewManager->GetPreviewStatus(_samplePack));
  SyncSamplePackState();

  _previewChanged = _previewManager->PreviewStatusChanged().Subscribe(
      [this](const Gorrin::GorrinSamplePackPtr& pack, PreviewStatus status) {
        // The event covers every pack's preview, so changes for other packs are filtered out by
        // id.
        if (pack && pack->Id() == _samplePackId) SyncWithPreviewStatus(status);
      });
  _currentPackChanged = _sampleManager->CurrentSamplePackIdChangedEvent().Subscribe(
      [this](const std::string&) { SyncSamplePackState(); });
}

void SamplePackListItemPresenter::SyncWithPreviewStatus(PreviewStatus status) {
  if (!_view) return;
  bool playing = false;
  if (!_samplePack) {
    _view->SetPreviewIndicatorVisibility(false);
  } else {
    // Loading already counts as playing, so the cell reacts before any sound comes. A status other
    // than these three leaves the look as it is.
    if (status == PreviewStatus::Loading || status == PreviewStatus::Playing)
      playing = true;
    else if (status != PreviewStatus::Stopped)
      return;
    _view->SetPreviewIndicatorVisibility(true);
  }
  _view->SetPreviewPlaying(playing);
  _view->SetHighlight(playing);
  _view->SetPreviewIndicator(playing);
}

// Runs when the cell is filled and whenever the current pack changes. The download mark shows just
// for NotDownloaded, so any other status hides it.
void SamplePackListItemPresenter::SyncSamplePackState() {
  if (!_samplePack) return;
  auto current = _sampleManager->GetCurrentSamplePackId();
  if (!_view) return;
  _view->SetLoadedVisibility(current && *current == _samplePackId);
  _view->SetDownloadVisibility(_sampleManager->GetSamplePackDownloadStatus(_samplePack) ==
                               Sample::SamplePackDownloadStatus::NotDownloaded);
}

void SamplePackListItemPresenter::OnCoverClicked() { SamplePackClickedEvent().Raise(_samplePack); }

void SamplePackListItemPresenter::HandlePreviewClicked() {
  // A tap starts the preview only from Stopped; in any other status, Loading included, it stops
  // it.
  SetPreviewPlaying(_previewManager->GetPreviewStatus(_samplePack) == PreviewStatus::Stopped);
}

// StopPreview takes no pack, so stopping isn't tied to this cell's pack. The view is updated at
// once, without waiting for the manager's event.
void SamplePackListItemPresenter::SetPreviewPlaying(bool playing) {
  if (playing)
    _previewManager->StartPreview(_samplePack, "suggestion");
  else
    _previewManager->StopPreview();
  if (_view) {
    _view->SetPreviewPlaying(playing);
    _view->SetHighlight(playing);
  }
}

void SamplePackListItemPresenter::SetFocus(bool focused) {
  SetPreviewPlaying(focused);
  if (_view) _view->SetHighlight(focused);
}

// Subscriptions and the picture call end before the cell is cleaned, so nothing meant for this
// pack reaches the cell's next user. A running preview is not stopped here.
void SamplePackListItemPresenter::AbandonView() {
  if (!_view) {
    host::log::Warn("View abandoned without having been set");
    return;
  }
  _previewChanged.Reset();
  _currentPackChanged.Reset();
  if (_textureCall && _references->SpriteDisplayer) _references->SpriteDisplayer->CancelDisplay(_textureCall);
  _textureCall.reset();
  _view->ResetHighlight();
  _view->SetPresenter(nullptr);
  _view->SetTitle("");
  _view->SetSubtitle("");
  _view->SetCover(_references->PlaceHolder);
  _view = nullptr;
}

}  // namespace TreskScripts::SamplePackItem
