/*
 * Puts the advertising objects together: one call creates a facade from the device manager and the
 * event observer, then gives it to a new AdsManager that becomes its only owner. The result is not
 * started yet; the caller still has to run Initialize and later DisplayGdprIfNeeded before an ad
 * can show.
 */
#pragma once
// Builds the ads manager over a new facade. Main thread.
#include "kits/ads-kit/manager/AdsManager.h"

#include <memory>

namespace QUVKits::AdsManager::Module {

class IAdsModule {
 public:
  virtual ~IAdsModule() = default;
  // The strategy and the consent renderer are kept as plain pointers and never deleted by the
  // manager, so they must outlive it.
  virtual std::unique_ptr<Manager::IAdsManager> CreateAdsManager(
      const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager, BaseAds::EventObserver eventObserver,
      BaseAds::Setting::AdsKitSetting adsKitSetting, Interfaces::IAdsStrategy* adsStrategy,
      Helper::IAdsGdprRender* gdprRender, float timeoutRewarded) = 0;
};

class AdsModule final : public IAdsModule {
 public:
  std::unique_ptr<Manager::IAdsManager> CreateAdsManager(const QUV::Kit::BaseKit::Devices::DeviceManager* deviceManager,
                                                         BaseAds::EventObserver eventObserver,
                                                         BaseAds::Setting::AdsKitSetting adsKitSetting,
                                                         Interfaces::IAdsStrategy* adsStrategy,
                                                         Helper::IAdsGdprRender* gdprRender,
                                                         float timeoutRewarded) override {
    auto facade = std::make_unique<BaseAds::AdsKitFacade>(deviceManager, std::move(eventObserver));
    return std::make_unique<Manager::AdsManager>(std::move(facade), std::move(adsKitSetting), adsStrategy, gdprRender,
                                                 timeoutRewarded);
  }
};

}  // namespace QUVKits::AdsManager::Module
