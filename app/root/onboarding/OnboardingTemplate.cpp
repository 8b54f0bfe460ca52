/*
 * Builds the node tree of the introduction in code and sets the fields through which its
 * components find one another. OnboardingTemplate makes the screen with its manager, puts the
 * slides into one container and adds the footer beside it. PictureSlide and GenreSlide both start
 * from Slide and MakeSlide, which give the rectangle and the canvas group, and call Headline for
 * the texts. The links are plain pointers into the tree, so they hold only as long as the nodes
 * they point to.
 */
#include "app/root/onboarding/OnboardingTemplate.h"

#include "app/root/onboarding/CategorySelection.h"
#include "app/root/onboarding/OnboardingManager.h"
#include "app/root/onboarding/OnboardingSound.h"
#include "app/theme/Builders.h"
#include "app/theme/Colors.h"
#include "host/scene/RectTransform.h"
#include "host/ui/Animator.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Clip.h"
#include "host/ui/Graphic.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"

namespace GorrinScripts::Onboarding {

namespace {

using host::Node;

// The number of cells is fixed and does not follow the number of covers in the look.
constexpr int CarouselCells = 5;

// Each slide gets the same rectangle of the container, 320 short on one edge, so the slides lie on
// top of one another and not side by side.
Node& Slide(Node& container, const std::string& name) {
  Node& slide = container.AddChild(name);
  slide.Rect().Stretch(0, 320, 0, 0);
  return slide;
}

// S has to be a component with a CanvasGroup pointer field. The group sits on the slide's own
// node, above the texts and pictures that are added as children later.
template <class S>
S& MakeSlide(Node& slide) {
  S& s = slide.AddComponent<S>();
  s.CanvasGroup = &slide.AddComponent<host::ui::CanvasGroup>();
  return s;
}

// The text box hangs from the slide's top edge and is 420 high whatever the texts hold. With top =
// 120 its vertical offsets are -540 and -120, so it covers the band from 120 to 540 below the
// edge.
void Headline(Node& slide, const std::string& titleKey, const std::string& bodyKey, float top) {
  Node& text = theme::VStack(slide, "Text", theme::Gap);
  text.Rect().SetAnchors({0, 1}, {1, 1});
  text.Rect().SetPivot({0.5f, 1});
  text.Rect().SetOffsetMin({theme::Margin * 2, -top - 420});
  text.Rect().SetOffsetMax({-theme::Margin * 2, -top});
  theme::Title(text, titleKey).SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
  theme::Body(text, bodyKey).SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
}

// A rounded cover that slides up into the middle of its slide.
ImageSlideInSlide& PictureSlide(Node& container, const std::string& name, const std::string& titleKey,
                                const std::string& bodyKey, const OnboardingLook& look, size_t cover,
                                host::render::Color glow) {
  Node& slide = Slide(container, name);
  auto& s = MakeSlide<ImageSlideInSlide>(slide);
  Node& picture = slide.AddChild("Picture");
  picture.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  picture.Rect().SetSizeDelta({720, 720});
  // The halo fills the 720 square and the cover is inset by 24 on each side, which makes it 672
  // wide. What shows of the halo is a rim around the cover in the glow colour at 35% opacity.
  auto& halo = picture.AddComponent<host::ui::Image>();
  halo.SetColor(glow.WithAlpha(0.35f));
  halo.SetRadius(120);
  Node& art = picture.AddChild("Cover");
  art.Rect().Stretch(24, 24, 24, 24);
  auto& image = art.AddComponent<host::ui::Image>();
  image.SetRadius(100);
  // The index wraps, so a short list still fills each picture: cover 2 of two covers takes number
  // 0. The test for an empty list must stay in front, because a remainder by zero is undefined.
  if (!look.covers.empty()) image.SetSprite(look.covers[cover % look.covers.size()]);
  s._toSlide = &picture.Rect();
  // Both positions count from the slide's centre with y upwards: the picture rises 140 units and
  // rests 120 below the middle, further from the headline.
  s._startPosition = {0, -260};
  s._endPosition = {0, -120};
  Headline(slide, titleKey, bodyKey, 120);
  return s;
}

// One cell: its clip lays it out along the carousel, biggest in the middle.
std::shared_ptr<const host::ui::Clip> CellClip() {
  auto clip = std::make_shared<host::ui::Clip>();
  clip->name = Carousel::CarouselItem::ScrollState;
  // Clip time stands for the place along the carousel: 0 is the far left, 0.5 the middle and 1 the
  // far right. Position, scale and alpha use the same ends, so a cell at 0 or 1 is fully
  // transparent, at 0.6 of its size and 1500 units off centre. The length of 1 keeps these key
  // times equal to the clip's own range.
  clip->KeyPosition("", 0, {-1500, 0}).KeyPosition("", 0.5f, {0, 0}).KeyPosition("", 1, {1500, 0});
  clip->KeyScale("", 0, {0.6f, 0.6f}).KeyScale("", 0.5f, {1, 1}).KeyScale("", 1, {0.6f, 0.6f});
  clip->Key("", host::ui::Property::GroupAlpha, 0, 0).Key("", host::ui::Property::GroupAlpha, 0.3f, 0.7f);
  clip->Key("", host::ui::Property::GroupAlpha, 0.5f, 1).Key("", host::ui::Property::GroupAlpha, 0.7f, 0.7f);
  clip->Key("", host::ui::Property::GroupAlpha, 1, 0);
  clip->length = 1;
  return clip;
}

CategorySelectionSlide& GenreSlide(Node& container, const OnboardingLook& look) {
  Node& slide = Slide(container, "CategorySelectionSlide");
  auto& s = MakeSlide<CategorySelectionSlide>(slide);
  s._covers = look.covers;
  Headline(slide, "onboarding_select_genre_screen_title", "onboarding_select_genre_screen_subtitle", 120);

  Node& carousel = slide.AddChild("Carousel");
  carousel.Rect().SetAnchors({0.5f, 0.55f}, {0.5f, 0.55f});
  carousel.Rect().SetSizeDelta({520, 520});
  auto& view = carousel.AddComponent<Carousel::InfiniteScrollView>();
  // One clip serves all the cells. It is held as const, so no cell can change the layout of the
  // others.
  const auto clip = CellClip();
  for (int i = 0; i < CarouselCells; ++i) {
    Node& cell = carousel.AddChild("Cell" + std::to_string(i));
    cell.Rect().Stretch();
    // The clip animates group alpha, so each cell carries its own canvas group next to the
    // animator that plays the clip.
    cell.AddComponent<host::ui::CanvasGroup>();
    auto& item = cell.AddComponent<Carousel::CarouselItem>();
    item._image = &cell.AddComponent<host::ui::Image>();
    item._image->SetRadius(80);
    item._animator = &cell.AddComponent<host::ui::Animator>();
    item._animator->AddState(Carousel::CarouselItem::ScrollState, clip, 0);
    view._cells.push_back(&item);
  }
  view._cellSpan = 0.22f;
  s._carousel = &view;

  Node& genres = theme::HStack(slide, "Genres", 20);
  genres.Rect().SetAnchors({0, 0.14f}, {1, 0.14f});
  genres.Rect().SetSizeDelta({-2 * theme::Margin, 110});
  // One chip is made for each category name, and the items are pushed in the same order, so item i
  // of the slide belongs to name i.
  for (size_t i = 0; i < CategorySelectionPresenter::CategoryNames.size(); ++i) {
    Node& chip = genres.AddChild("Genre" + std::to_string(i));
    chip.AddComponent<host::ui::LayoutElement>().SetFlexible({1, 1});
    auto& face = chip.AddComponent<host::ui::Image>();
    face.SetColor(theme::colors::Surface);
    face.SetRadius(55);
    face.SetOutline(3, theme::colors::Edge);
    // The item is added before the ring, since the ring takes its outline colour from the item.
    auto& item = chip.AddComponent<CategorySelectionItem>();
    Node& mark = chip.AddChild("Selected");
    mark.Rect().Stretch();
    auto& ring = mark.AddComponent<host::ui::Image>();
    ring.SetColor(host::render::Color{0, 0, 0, 0});
    ring.SetRadius(55);
    ring.SetOutline(5, item._selectedColor);
    // The mark stretches over the whole chip, so it is kept out of hit testing and leaves taps to
    // the chip's face and button.
    ring.SetRaycastTarget(false);
    // A chip starts unselected, with its mark hidden.
    mark.SetActive(false);
    item._selectedObject = &mark;
    item._categoryNameText = &theme::Caption(chip);
    item._categoryNameText->SetAlignment(host::render::TextAlign::Center, host::render::VerticalAlign::Middle);
    item._categoryNameText->GetNode().Rect().Stretch(8, 0, 8, 0);
    auto& button = chip.AddComponent<host::ui::Button>();
    button.SetTargetGraphic(&face);
    item._button = &button;
    s._items.push_back(&item);
  }
  return s;
}

}  // namespace

OnboardingParts OnboardingTemplate(const OnboardingLook& look) {
  auto [root, manager] = theme::Screen<OnboardingManager>("OnboardingManager", theme::Layer::Screen, look.tablet);
  manager._canvasGroup = &root->AddComponent<host::ui::CanvasGroup>();
  auto& sound = root->AddComponent<OnboardingSound>();
  manager._audioSource = &sound;
  // An empty path is never passed to Load: the welcome clip then keeps its initial value and no
  // music is set.
  if (!look.welcomeSound.empty()) manager._welcomeClip = sound.Load(look.welcomeSound);
  if (!look.music.empty()) sound.SetMusic(sound.Load(look.music));

  Node& container = root->AddChild("Container");
  container.Rect().Stretch();
  manager._container = &container;
  const auto& hues = theme::colors::Groups;
  // The push order is the order of the slides in the manager's list: welcome, genres, exclusive
  // content. The picture slides ask for covers 0 and 2, and hues[4] needs at least five group
  // colours.
  manager._slides.push_back(&PictureSlide(container, "WelcomeSlide", "onboarding_welcome_screen_title",
                                          "onboarding_welcome_screen_subtitle", look, 0, hues[4]));
  manager._slides.push_back(&GenreSlide(container, look));
  manager._slides.push_back(&PictureSlide(container, "ExclusiveContentSlide", "onboarding_exclusive_screen_title",
                                          "onboarding_exclusive_screen_subtitle", look, 2, hues[0]));

  Node& footer = root->AddChild("Footer");
  footer.Rect().SetAnchors({0, 0}, {1, 0});
  footer.Rect().SetPivot({0.5f, 0});
  // The footer's lower edge lies 140 above the screen's bottom and its height is exactly one
  // button, which then stretches to fill it.
  footer.Rect().SetOffsetMin({theme::Margin * 2, 140});
  footer.Rect().SetOffsetMax({-theme::Margin * 2, 140 + theme::ButtonHeight});
  auto& next = theme::MakeButton(footer, "OnboardingNextButton", OnboardingManager::ACCEPT_BUTTON_KEY,
                                 theme::ButtonKind::Primary, {});
  next.GetNode().Rect().Stretch();
  manager._nextButton = &next;
  // The label is a text that MakeButton placed under the button, so it is looked up after the
  // button is built and handed to the manager next to the button itself.
  manager._nextButtonText = next.GetNode().GetComponentInChildren<host::ui::Text>();
  // Moving the root passes on ownership and leaves the nodes where they are, so the manager
  // reference and the pointers set above stay good.
  return {std::move(root), manager};
}

}  // namespace GorrinScripts::Onboarding
