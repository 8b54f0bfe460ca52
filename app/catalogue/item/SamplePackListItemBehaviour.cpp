/*
 * Applies what the presenter decides to the cell's nodes and passes taps back to it. The presenter
 * pointer is borrowed and is null while the cell is lent to no pack, so taps are then ignored.
 * Highlight and playing bars run on separate tweens, and ResetHighlight stops them all at once so
 * that the next pack starts from a plain cell.
 */
#include "app/catalogue/item/SamplePackListItemBehaviour.h"

#include "app/catalogue/item/SamplePackListItemPresenter.h"
#include "app/catalogue/look/CatalogueLook.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace TreskScripts::SamplePackItem {

namespace {
constexpr double HighlightSeconds = 0.25;
constexpr float ZoomedScale = 1.05f;
}  // namespace

void SamplePackListItemBehaviour::OnStart() {
  // Just the cover is wired here; the template connects the preview button to HandlePreviewClick
  // itself.
  if (_coverButton) _coverClick = _coverButton->OnClick().Subscribe(host::Guard(this, [this] { OnCoverClicked(); }));
}

void SamplePackListItemBehaviour::OnCoverClicked() {
  if (_presenter) _presenter->OnCoverClicked();
}
void SamplePackListItemBehaviour::HandlePreviewClick() {
  if (_presenter) _presenter->HandlePreviewClicked();
}

void SamplePackListItemBehaviour::SetPresenter(SamplePackListItemPresenter* presenter) {
  _presenter = presenter;
  // Scripts and tests find a pack's cover by the pack's id.
  if (_cover) _cover->GetNode().SetName(presenter ? "Pack:" + presenter->SamplePackId() : "Pack");
}

void SamplePackListItemBehaviour::SetCover(const QUV::Kit::UiKit::DistantTexture::Sprite& sprite) {
  if (_cover) Catalogue::Look::ShowPicture(*_cover, sprite);
  // An empty sprite brings the mark back, so a cell without a picture isn't left blank.
  if (_placeholderMark) _placeholderMark->SetActive(!sprite);
}
void SamplePackListItemBehaviour::SetTitle(const std::string& text) {
  if (_samplePackTitle) _samplePackTitle->SetText(text);
}
void SamplePackListItemBehaviour::SetSubtitle(const std::string& text) {
  if (_samplePackSubtitle) _samplePackSubtitle->SetText(text);
}
void SamplePackListItemBehaviour::SetDownloadVisibility(bool visible) {
  if (_downloadIndicator) _downloadIndicator->SetActive(visible);
}
void SamplePackListItemBehaviour::SetPreviewIndicatorVisibility(bool visible) {
  if (_previewContainer) _previewContainer->SetActive(visible);
}
void SamplePackListItemBehaviour::SetPreviewIndicator(bool isPlaying) {
  // The icon shows what a tap will do, not the current state: pause while playing, play while
  // stopped.
  if (_previewIcon) _previewIcon->SetText(isPlaying ? _previewPause : _previewPlay);
}

void SamplePackListItemBehaviour::SetPreviewPlaying(bool playing) {
  // The bar tween loops without end, so the old one is killed before a new one may start on the
  // same node.
  if (_previewAnimation) _previewAnimation->Kill();
  _previewAnimation.reset();
  SetPreviewIndicator(playing);
  if (!_previewAnimationGroup) return;
  _previewAnimationGroup->SetActive(playing);
  if (!playing) return;
  // The bars breathe while the preview sounds.
  host::RectTransform& bars = _previewAnimationGroup->Rect();
  // Each start begins at 0.6 of full height, wherever the last tween stopped. Growing takes 0.4
  // seconds and the yoyo loop shrinks the bars again, so one breath lasts 0.8.
  bars.SetLocalScale({1, 0.6f});
  _previewAnimation = host::ui::tween::Scale(bars, {1, 1}, 0.4);
  _previewAnimation->SetLoops(-1, host::ui::Tween::Loop::Yoyo).SetTarget(*_previewAnimationGroup);
}

void SamplePackListItemBehaviour::StopTweens() {
  if (_highlightAnimation) _highlightAnimation->Kill();
  if (_coverZoomAnimation) _coverZoomAnimation->Kill();
  _highlightAnimation.reset();
  _coverZoomAnimation.reset();
}

void SamplePackListItemBehaviour::SetHighlight(bool active) {
  // The flag holds the state aimed for, not the tween's progress. Repeated calls with the same
  // value therefore leave a running animation alone.
  if (_isZoomedIn == active) return;
  StopTweens();
  if (_highlightBackground) {
    _highlightBackground->SetEnabled(true);
    _highlightAnimation = host::ui::tween::Fade(*_highlightBackground, active ? 1.f : 0.f, HighlightSeconds);
    _highlightAnimation->SetTarget(*_highlightBackground);
  }
  if (_coverZoom) {
    float s = active ? ZoomedScale : 1.f;
    _coverZoomAnimation = host::ui::tween::Scale(_coverZoom->Rect(), {s, s}, HighlightSeconds);
    _coverZoomAnimation->SetTarget(*_coverZoom);
  }
  _isZoomedIn = active;
}

// Snaps to rest without animating, unlike SetHighlight(false), whose tweens would still be running
// when the cell shows another pack. Tweens are stopped first, or they would overwrite the values
// set below.
void SamplePackListItemBehaviour::ResetHighlight() {
  SetPreviewIndicator(false);
  StopTweens();
  if (_previewAnimation) _previewAnimation->Kill();
  _previewAnimation.reset();
  if (_previewAnimationGroup) _previewAnimationGroup->SetActive(false);
  _isZoomedIn = false;
  if (_highlightBackground) {
    _highlightBackground->SetAlpha(0);
    _highlightBackground->SetEnabled(false);
    _highlightBackground->GetNode().Rect().SetLocalScale({1, 1});
  }
  if (_coverZoom) _coverZoom->Rect().SetLocalScale({1, 1});
}

}  // namespace TreskScripts::SamplePackItem
