/*
 * Describes what each carousel page shows and packs the banners, with the services a tap needs,
 * into the config of one list entry. The base type holds the texts, and the concrete type decides
 * the action, because the view picks a page's click handler by testing for it with dynamic_cast.
 * Banners are shared as pointers to const, so the config, the presenter and the view can hold the
 * same objects at once.
 */
#pragma once
// The banners of the catalogue's carousel and the data of its list entry.
#include "kits/ui-kit/recycler/RecyclableEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace TreskScripts::Sample {
class SampleManager;
}
namespace TreskScripts::Screen {
class ScreenManager;
}
namespace TreskScripts::Audio::Preview {
class PreviewManager;
}
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace TreskScripts::Ads::Depreciated {
class IInterstitialManager;
}
namespace Rating {
class Statistics;
}

namespace TreskScripts::Banner {

// The virtual destructor makes the type polymorphic, which the view's dynamic_cast needs. A page
// that is neither of the derived kinds is still shown, but the view gives it no click handler.
class BannerObject {
 public:
  BannerObject(std::string title, std::string subtitle, std::string buttonText)
      : _title(std::move(title)), _subtitle(std::move(subtitle)), _buttonText(std::move(buttonText)) {}
  virtual ~BannerObject() = default;
  const std::string& GetTitle() const { return _title; }
  const std::string& GetSubtitle() const { return _subtitle; }
  const std::string& GetButtonText() const { return _buttonText; }

 private:
  std::string _title, _subtitle, _buttonText;
};

// Opens the first pack of the new content.
class NewTrackBannerItem final : public BannerObject {
 public:
  NewTrackBannerItem(std::string title, std::string subtitle, std::string buttonText, std::string samplePackId,
                     std::string backgroundFileId)
      : BannerObject(std::move(title), std::move(subtitle), std::move(buttonText)),
        _samplePackId(std::move(samplePackId)),
        _backgroundFileId(std::move(backgroundFileId)) {}
  const std::string& GetSamplePackId() const { return _samplePackId; }
  const std::string& GetBackgroundFileId() const { return _backgroundFileId; }

 private:
  std::string _samplePackId, _backgroundFileId;
};

// Opens a store page outside the application.
class CrossPromoBannerItem final : public BannerObject {
 public:
  CrossPromoBannerItem(std::string title, std::string subtitle, std::string buttonText, std::string backgroundFileId)
      : BannerObject(std::move(title), std::move(subtitle), std::move(buttonText)),
        _backgroundUrl(std::move(backgroundFileId)) {}
  const std::string& GetBackgroundFileId() const { return _backgroundUrl; }

 private:
  std::string _backgroundUrl;  // a file id
};

using BannerObjectPtr = std::shared_ptr<const BannerObject>;

}  // namespace TreskScripts::Banner

namespace TreskScripts::Catalogue {

struct CatalogueBannerConfig final : QUV::Kit::UiKit::Recycler::RecyclableEntryConfig {
  // Page order, left to right; an empty list gives a carousel with no pages.
  std::vector<Banner::BannerObjectPtr> BannerObjects;
  // None of these services is owned here. The presenter uses them without a null check when a
  // banner is tapped, so they must be set and outlive the entry.
  Sample::SampleManager* SampleManager = nullptr;
  Screen::ScreenManager* ScreenManager = nullptr;
  Audio::Preview::PreviewManager* PreviewManager = nullptr;
  Event::EventManager* EventManager = nullptr;
  ::Rating::Statistics* Statistics = nullptr;
  Ads::Depreciated::IInterstitialManager* InterstitialManager = nullptr;
  Event::AmplitudeSender* AmplitudeSender = nullptr;
};

}  // namespace TreskScripts::Catalogue
