/*
 * Drives the effect manager over a real audio engine and checks what it saves for a pack and what
 * it brings back. The fixture builds the engine, the preferences and the manager in that order and
 * records the status and focus events. Disturb moves the state off the defaults, and
 * ExpectDefaults reads it back from both manager and engine, so a Stop or Resume is judged by what
 * reached the engine too. The event records grow through a whole test, so a test clears them where
 * earlier calls would blur a check.
 */
#include "app/audio/android/AndroidAudioEngine.h"
#include "app/pads/fx/FxManager.h"
#include "host/core/Errors.h"
#include "host/io/Files.h"
#include "host/io/Preferences.h"
#include "tests/support/SimulatedHost.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using GorrinScripts::Fx::FxManagerImpl;
using GorrinScripts::Fx::FxUtils;
using QUVAudio::FxFilter;

namespace {

// The engine needs a lookup, but these tests load no pack; a call to it throws with the id instead
// of passing unnoticed.
struct NoPacks final : TreskScripts::QUVFiles::SamplesFolderLookup {
  std::filesystem::path GetSamplesFolder(const std::string& id) override {
    throw host::InvalidOperation("no archive " + id);
  }
};

// The manager over the real engine, with preferences in a file of their own.
struct Effects : testing::Test {
  rondix::test::TempDir dir;
  rondix::test::SimulatedHost sim;
  NoPacks lookup;
  // Optional, because the folders must be set before this is built, and a test can replace the
  // preferences and the manager midway. The manager points at the two members above it and is
  // destroyed before them.
  std::optional<QUVAudio::Android::AndroidAudioEngine> engine;
  std::optional<host::io::Preferences> prefs;
  std::optional<FxManagerImpl> fx;
  std::vector<bool> statuses;
  std::vector<FxFilter> focused;
  host::Subscription s1, s2;

  Effects() {
    host::io::SetFolders({dir / "data", dir / "cache", dir / "assets"});
    engine.emplace(lookup, 0.2f, QUVAudio::Android::AndroidAudioEngine::Options{true, 1});
    prefs.emplace(dir / "prefs.json");
    fx.emplace(&*engine, &*prefs);
    // Subscribed after the manager is built, so nothing raised by its constructor is recorded.
    s1 = fx->OnFxStatusChange().Subscribe([this](bool on) { statuses.push_back(on); });
    s2 = fx->FocusedEventChanged().Subscribe([this](FxFilter f) { focused.push_back(f); });
  }
  void ExpectDefaults() {
    EXPECT_EQ(fx->GetCurrentEffect(), FxFilter::Filter);
    for (FxFilter f : FxUtils::FiltersList) {
      SCOPED_TRACE(FxUtils::Name(f));
      EXPECT_FALSE(engine->IsEffectActive(f));
      EXPECT_FALSE(fx->IsEffectHold(f));
      EXPECT_EQ(engine->GetEffectPosition(f), (std::pair<float, float>{0.5f, 0.5f}));
      for (int g = 0; g < FxUtils::GroupCount; ++g) EXPECT_TRUE(engine->IsGroupActiveForEffect(g, f));
    }
  }
  // A state unlike the defaults in every saved part.
  void Disturb() {
    fx->SetCurrentEffect(FxFilter::Reverb);
    fx->PlaceEffect(FxFilter::Reverb, 0.1f, 0.9f);
    fx->PlaceEffect(FxFilter::Delay, 0.25f, 0.75f);
    fx->SetGroupActiveForEffect(3, FxFilter::Reverb, false);
    fx->SetGroupActiveForEffect(11, FxFilter::Filter, false);
    fx->SetEffectHold(FxFilter::Reverb, true);
    // The active switch is no part of the saved text; it is set so that a Stop can be seen to turn
    // it off.
    fx->SetEffectActive(FxFilter::Reverb, true);
  }
};

}  // namespace

TEST_F(Effects, StartsAtTheDefaultsAndSavesThemAsTheDocumentedJson) {
  ExpectDefaults();
  EXPECT_TRUE(focused.empty()) << "applying the defaults does not announce a focus";

  fx->Stop("city_trap", false);
  EXPECT_FALSE(prefs->HasKey("vorn_fx_pack_city_trap")) << "a stop without memorising writes nothing";
  EXPECT_EQ(statuses, (std::vector<bool>{false}));

  fx->MemorizeState("city_trap");
  std::string sends = "[true,true,true,true,true,true,true,true,true,true,true,true]";
  // Compared as text, so key order and number format count too. Each effect has twelve group
  // flags, and CurrentFilter 0 is Filter, the default.
  EXPECT_EQ(prefs->GetString("vorn_fx_pack_city_trap"),
            R"({"CurrentFilter":0,"GroupsActiveStatuses":{"Filter":)" + sends + R"(,"Flanger":)" + sends +
                R"(,"Reverb":)" + sends + R"(,"Delay":)" + sends +
                R"(},"CursorPositions":{"Filter":[0.5,0.5],"Flanger":[0.5,0.5],"Reverb":[0.5,0.5],"Delay":[0.5,0.5]},)"
                R"("HoldFlags":{"Filter":false,"Flanger":false,"Reverb":false,"Delay":false}})");
  // Flushed at once: another reader of the file sees it.
  EXPECT_TRUE(host::io::Preferences(dir / "prefs.json").HasKey("vorn_fx_pack_city_trap"));
}

TEST_F(Effects, EachPackResumesWhatWasSetForItAndLeavesOnOffSwitchesAlone) {
  Disturb();
  focused.clear();
  // The state has to be saved before it is reset; in the other order the Resume below would bring
  // back the defaults.
  fx->Stop("city_trap", true);
  ExpectDefaults();

  fx->SetEffectActive(FxFilter::Delay, true);  // switched on meanwhile: the saved state does not say otherwise
  fx->Resume("city_trap");
  EXPECT_EQ(statuses, (std::vector<bool>{false, true}));
  EXPECT_TRUE(focused.empty()) << "loading a state does not announce a focus";
  EXPECT_EQ(fx->GetCurrentEffect(), FxFilter::Reverb);
  EXPECT_TRUE(fx->IsEffectHold(FxFilter::Reverb));
  EXPECT_FALSE(fx->IsEffectHold(FxFilter::Delay));
  EXPECT_EQ(engine->GetEffectPosition(FxFilter::Reverb), (std::pair<float, float>{0.1f, 0.9f}));
  EXPECT_EQ(engine->GetEffectPosition(FxFilter::Delay), (std::pair<float, float>{0.25f, 0.75f}));
  EXPECT_FALSE(engine->IsGroupActiveForEffect(3, FxFilter::Reverb));
  EXPECT_FALSE(engine->IsGroupActiveForEffect(11, FxFilter::Filter));
  EXPECT_TRUE(engine->IsGroupActiveForEffect(4, FxFilter::Reverb));
  EXPECT_TRUE(engine->IsEffectActive(FxFilter::Delay));
  EXPECT_FALSE(engine->IsEffectActive(FxFilter::Reverb)) << "the stop switched it off, and nothing saved turns it on";

  // A pack never saved resumes to the defaults, and still reports the resume.
  fx->Resume("lofi");
  // Delay was still on, and this expects it off: with nothing saved, Resume also resets the
  // switches that a saved state leaves alone.
  ExpectDefaults();
  EXPECT_EQ(statuses.back(), true);

  // Survives a restart of the scene: a new manager over the same file.
  fx.reset();
  // The old manager is gone before the preferences it points at are replaced. s1 and s2 listened
  // to that manager, so `statuses` no longer grows from here on.
  prefs.emplace(dir / "prefs.json");
  fx.emplace(&*engine, &*prefs);
  fx->Resume("city_trap");
  EXPECT_EQ(fx->GetCurrentEffect(), FxFilter::Reverb);
  EXPECT_FALSE(engine->IsGroupActiveForEffect(3, FxFilter::Reverb));
}

TEST_F(Effects, ASavedValueThatIsNotACompleteStateGivesTheDefaults) {
  Disturb();
  fx->MemorizeState("good");
  const std::string good = prefs->GetString(FxManagerImpl::PackKey("good"));
  auto without = [&](const std::string& cut) {
    std::string s = good;
    // Removes the first match. A fragment that is not there makes erase throw, so a case cannot
    // silently test undamaged text.
    s.erase(s.find(cut), cut.size());
    return s;
  };
  const std::string cases[] = {
      "",
      "not json",
      "[]",
      R"({"CurrentFilter":0})",
      without(R"(,"Delay":false)"),        // a hold flag missing
      without(R"(,"Flanger":[0.5,0.5])"),  // a position missing
      without("true,"),                    // eleven group flags
      [&] {
        std::string s = good;
        // The first colon follows "CurrentFilter", so the digit after it becomes 7.
        s[s.find(':') + 1] = '7';
        return s;
      }(),  // no such effect
  };
  for (const auto& value : cases) {
    SCOPED_TRACE(value);
    // Done again in each round; otherwise the defaults left by the previous round would satisfy
    // the check without Resume doing anything.
    Disturb();
    prefs->SetString(FxManagerImpl::PackKey("damaged"), value);
    statuses.clear();
    fx->Resume("damaged");
    ExpectDefaults();
    EXPECT_EQ(statuses, (std::vector<bool>{true}));
  }
  // The good one still restores: the cases above fail for what they lack, not for their form.
  fx->Resume("good");
  EXPECT_EQ(fx->GetCurrentEffect(), FxFilter::Reverb);
}
