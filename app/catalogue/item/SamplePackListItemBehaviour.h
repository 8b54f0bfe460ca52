#pragma once
// The look of one pack cell: cover, title and artist, a download mark, the preview button with its playing
// bars, and a highlight that rings and lifts the cover while the pack is previewed or focused. Main thread.
#include "host/scene/Component.h"
#include "host/scene/Node.h"
#include "host/ui/Tween.h"
#include "kits/ui-kit/distant-texture/TextureCall.h"

#include <string>

namespace host::ui {
class Image;
class Button;
class Text;
}  // namespace host::ui

namespace TreskScripts::SamplePackItem {

class SamplePackListItemPresenter;

class SamplePackListItemBehaviour final : public host::Component {
 public:
  // Set by the template.
  host::ui::Image* _cover = nullptr;
  host::ui::Button* _coverButton = nullptr;
  host::ui::Text* _previewIcon = nullptr;
  host::Node* _previewContainer = nullptr;
  host::ui::Text* _samplePackTitle = nullptr;
  host::ui::Text* _samplePackSubtitle = nullptr;
  host::Node* _downloadIndicator = nullptr;
  bool _isMagnetismEnabled = false;
  host::ui::Image* _highlightBackground = nullptr;
  host::Node* _coverZoom = nullptr;        // scaled up while highlighted
  host::Node* _placeholderMark = nullptr;  // drawn over the cover until its picture comes
  host::Node* _previewAnimationGroup = nullptr;
  std::string _previewPlay = "play_arrow", _previewPause = "pause";

  void SetPresenter(SamplePackListItemPresenter* presenter);
  SamplePackListItemPresenter* Presenter() const { return _presenter; }
  void SetCover(const QUV::Kit::UiKit::DistantTexture::Sprite& sprite);
  void SetTitle(const std::string& text);
  void SetSubtitle(const std::string& text);
  void SetDownloadVisibility(bool visible);
  void SetPreviewIndicatorVisibility(bool visible);
  void SetPreviewIndicator(bool isPlaying);
  void SetPreviewPlaying(bool playing);
  void SetHighlight(bool active);
  void ResetHighlight();
  bool IsMagnetismEnabled() const { return _isMagnetismEnabled; }
  bool IsZoomedIn() const { return _isZoomedIn; }
  // Kept for lists that mark new or loaded packs; this look shows neither.
  void SetNewVisibility(bool) {}
  void SetDownloadProgressVisibility(bool) {}
  void SetLoadedVisibility(bool) {}

  void OnCoverClicked();
  void HandlePreviewClick();

 protected:
  void OnStart() override;

 private:
  void StopTweens();

  SamplePackListItemPresenter* _presenter = nullptr;
  bool _isZoomedIn = false;
  host::ui::TweenPtr _highlightAnimation, _coverZoomAnimation, _previewAnimation;
  host::Subscription _coverClick;
};

// One cell, `width` canvas units wide; its height follows.
host::NodePtr SamplePackItemTemplate(float width);

}  // namespace TreskScripts::SamplePackItem
