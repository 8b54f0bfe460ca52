/*
 * Follows a text on screen from its key to the translation shown. An element on a scene node asks
 * the localization manager for its text and writes it into the Text component beside it; while
 * enabled it is also counted by the manager, which refreshes it when the language changes. Most
 * tests build labels inactive, activate them and run a frame before reading the text. The last
 * test covers shutdown, where the labels go after the manager.
 */
#include "host/scene/Scene.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/LocalizationManager.h"
#include "kits/localization-kit/TranslatableElement.h"
#include "kits/localization-kit/labels/Label.h"
#include "tests/kits/localization-kit/LocalizationFixture.h"

#include <gtest/gtest.h>

using namespace QUV::Kit::LocalizationKit;
using QUV::Kit::BaseKit::SystemLanguage;

namespace {

struct Screen : rondix::test::LocalizationHost {
  host::Scene* scene = nullptr;
  explicit Screen(std::string locale = "fr-FR") : LocalizationHost(std::move(locale)) {
    Language("fr", {{"title", "Titre"}, {"street", "rue étroite"}});
    Language("tr", {{"title", "istasyon"}});
    Language("en", {{"title", "Title"}, {"record", "Record"}});
    // The language files must be written by now, because the manager loads its texts here.
    LocalizationManager::InitInstance(false);
    host::SceneManager::Get().Register("Main", [](host::Scene&) {});
    scene = &host::SceneManager::Get().LoadNow("Main");
  }
  // An inactive label, as a template builds it; the caller activates it.
  TranslatableElement& Label(std::string key, bool caps = false) {
    auto& node = scene->AddRoot("Label");
    // On an active node the element checks its text and key as soon as it is added, as the "Bare"
    // node below shows. Starting inactive leaves time to set everything up first.
    node.SetActive(false);
    node.AddComponent<host::ui::Text>();
    auto& element = node.AddComponent<TranslatableElement>();
    element.key = std::move(key);
    element.ForceAllCaps = caps;
    return element;
  }
  static std::string Shown(TranslatableElement& e) { return e.GetNode().GetComponent<host::ui::Text>()->text(); }
};

}  // namespace

TEST(TranslatableElement, ShowsTheTranslationOfTheBareKeyBeforeItsFirstFrame) {
  Screen s;
  // Keys are matched exactly, so the space and the line break have to be trimmed before "title"
  // can be found.
  auto& padded = s.Label(" title\n");
  auto& caps = s.Label("street", true);
  auto& fallback = s.Label("record");
  for (auto* e : {&padded, &caps, &fallback}) e->GetNode().SetActive(true);
  s.Frames(1);
  EXPECT_EQ(Screen::Shown(padded), "Titre");
  // The accented letter must be raised as well, which a conversion limited to ASCII would leave
  // small.
  EXPECT_EQ(Screen::Shown(caps), "RUE ÉTROITE");
  EXPECT_EQ(Screen::Shown(fallback), "Record");
}

TEST(TranslatableElement, CapitalsFollowTheDeviceLanguage) {
  // Turkish has a dotted capital, so "istasyon" becomes "İSTASYON"; the usual rule would give a
  // plain "I".
  Screen s("tr-TR");
  auto& caps = s.Label("title", true);
  caps.GetNode().SetActive(true);
  s.Frames(1);
  EXPECT_EQ(Screen::Shown(caps), "İSTASYON");
}

TEST(TranslatableElement, OnlyEnabledElementsFollowAChangeOfLanguage) {
  Screen s;
  auto& shown = s.Label("title");
  auto& hidden = s.Label("title");
  shown.GetNode().SetActive(true);
  hidden.GetNode().SetActive(true);
  s.Frames(1);
  auto& manager = *LocalizationManager::Instance();
  EXPECT_EQ(manager.ElementCount(), 2u);
  // Deactivating takes the element off the manager's list at once, without waiting for a frame.
  hidden.GetNode().SetActive(false);
  EXPECT_EQ(manager.ElementCount(), 1u);
  // Enabled labels are rewritten during this call, since no frame runs before the checks. The
  // hidden one keeps its French text.
  manager.ChangeLanguage(SystemLanguage::English, false);
  EXPECT_EQ(Screen::Shown(shown), "Title");
  EXPECT_EQ(Screen::Shown(hidden), "Titre");
  shown.GetNode().Destroy();
  s.Frames(1);
  EXPECT_EQ(manager.ElementCount(), 0u);
}

TEST(TranslatableElement, ACopyKeepsItsKeyAndALabelWithoutTextOrKeyIsReported) {
  Screen s;
  auto& original = s.Label("record", true);
  // The clone carries both settings: the key, which is absent from the French file and so gives
  // the English "Record", and the capitals, which turn it into "RECORD".
  auto copy = original.GetNode().Clone();
  auto& added = s.scene->AddRoot(std::move(copy));
  added.SetActive(true);
  s.Frames(1);
  EXPECT_EQ(Screen::Shown(*added.GetComponent<TranslatableElement>()), "RECORD");

  std::vector<std::string> errors;
  // The listener holds a reference to the local list, so it is removed as soon as the component
  // has been added.
  int id = host::log::AddListener([&](host::log::Level level, std::string_view line) {
    if (level == host::log::Level::Error) errors.emplace_back(line);
  });
  auto& bare = s.scene->AddRoot("Bare");
  bare.AddComponent<TranslatableElement>();
  host::log::RemoveListener(id);
  // Both errors appear, so the missing text does not cut the check for a key short.
  EXPECT_EQ(errors, (std::vector<std::string>{"TranslatableElement have no Text component !",
                                              "TranslatableElement have no key !"}));
}

TEST(Labels, TheFactoryWrapsTextsOnly) {
  Screen s;
  auto& node = s.scene->AddRoot("Label");
  auto& text = node.AddComponent<host::ui::Text>();
  // The cast hides the concrete type, leaving the factory to recognize a text from a plain
  // component pointer.
  auto label = LabelFactory::CreateLabel(static_cast<host::Component*>(&text));
  ASSERT_TRUE(label);
  label->SetText("Hi");
  EXPECT_EQ(text.text(), "Hi");
  EXPECT_EQ(label->Text(), "Hi");
  EXPECT_FALSE(LabelFactory::CreateLabel(nullptr));
  // An unsupported component gives an empty result, just as null does, and not an exception.
  EXPECT_FALSE(LabelFactory::CreateLabel(&node.AddComponent<host::ui::LayoutElement>()));
}

// In the application the scenes are made before the manager, so the manager's slot is freed first when the host
// stops; the labels that go with the scenes afterwards must not reach back into it.
TEST(TranslatableElement, LabelsOutliveTheManagerWhenTheHostStops) {
  // Held by pointer so that the test can stop the host itself at the end.
  auto h = std::make_unique<rondix::test::LocalizationHost>();
  h->Language("en", {{"title", "Title"}});
  host::SceneManager::Get().Register("Main", [](host::Scene&) {});
  host::Scene& scene = host::SceneManager::Get().LoadNow("Main");
  auto& manager = LocalizationManager::InitInstance(false);
  auto& node = scene.AddRoot("Label");
  node.AddComponent<host::ui::Text>();
  node.AddComponent<TranslatableElement>().key = "title";
  node.SetActive(true);
  h->Frames(1);
  EXPECT_EQ(node.GetComponent<host::ui::Text>()->text(), "Title");
  EXPECT_EQ(manager.ElementCount(), 1u);
  // Nothing is asserted afterwards: the test passes if this teardown completes without a crash.
  // The references to scene, manager and node are dangling from here on.
  h.reset();
}
