// The consent pop-up: asked once where consent rules apply, remembered over launches, and drawn smaller on a
// tablet.
#include "host/io/Preferences.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "tests/app/ads/AdsWorld.h"

using rondix::test::AdsWorld;

namespace {

struct Consent : testing::Test, AdsWorld {
  host::Node* Dialog() {
    // The search runs anew on each call, so a pop-up that has closed or been switched off gives
    // null. Tap() does not check for that and needs the pop-up open.
    for (const auto& scene : host::SceneManager::Get().Scenes())
      if (auto* found = scene->FindRoot("ConsentDialog"); found && found->ActiveInHierarchy()) return found;
    return nullptr;
  }
  void Tap(const char* button) { Dialog()->FindDeep(button)->GetComponent<host::ui::Button>()->OnClick().Raise(); }
  // 99 comes back when nothing is stored, which keeps a missing answer apart from the 1, 0 and -2
  // expected below.
  int Stored() { return host::io::Preferences::Shared().GetInt("ads-kit.gdpr_status", 99); }
};

TEST_F(Consent, AskedOnceWhereTheRulesApplyAndRemembered) {
  Launch("de-DE");
  Initialize();
  // False means the phase is still waiting for an answer; the tap below is what completes it.
  EXPECT_FALSE(ConsentPhase());
  ASSERT_TRUE(Dialog());
  EXPECT_FLOAT_EQ(Dialog()->FindDeep("ConsentCard")->Rect().localScale().x, 1);
  Tap("ConsentAccept");
  EXPECT_TRUE(consentDone);
  EXPECT_FALSE(Dialog());
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(Sdk().UserConsent(), true);

  // The restart keeps the same folders, so the stored 1 answers for the user and the phase
  // completes inside the call.
  Launch("de-DE");
  Initialize();
  EXPECT_TRUE(ConsentPhase());
  EXPECT_FALSE(Dialog());
  EXPECT_EQ(Stored(), 1);

  // Where the rules do not apply nobody is asked, and the answer given before is forgotten.
  Launch("en-US");
  Initialize();
  EXPECT_TRUE(ConsentPhase());
  EXPECT_FALSE(Dialog());
  EXPECT_EQ(Stored(), -2);
}

TEST_F(Consent, DecliningIsKeptAndATabletDrawsThePopUpSmaller) {
  Launch("de-DE", {768, 1024, 160, 0, 0, 768, 1024});
  Initialize();
  EXPECT_FALSE(ConsentPhase());
  ASSERT_TRUE(Dialog());
  // Read before the tap, because Dialog() finds nothing once the pop-up is answered.
  auto scale = Dialog()->FindDeep("ConsentCard")->Rect().localScale();
  EXPECT_FLOAT_EQ(scale.x, 0.6f);
  EXPECT_FLOAT_EQ(scale.y, 0.6f);
  Tap("ConsentDecline");
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Sdk().UserConsent(), false);
  Launch("de-DE");
  Initialize();
  EXPECT_TRUE(ConsentPhase());
  EXPECT_EQ(Stored(), 0);
}

}  // namespace
