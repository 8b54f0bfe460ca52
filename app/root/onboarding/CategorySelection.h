/*
 * Splits the genre slide into a presenter, which decides what is shown and reported, and a view,
 * which owns the widgets. CategorySelectionSlide implements the view and holds the presenter,
 * while the presenter points back to it through the View interface alone. The pick itself lives in
 * each CategorySelectionItem and is read only when the slide ends.
 */
#pragma once
// The genre slide of the built-in introduction: genre buttons to pick from over a carousel of covers; the
// picked genres are reported when the slide leaves. Main thread.
#include "app/root/onboarding/Carousel.h"
#include "app/root/onboarding/OnboardingSlide.h"
#include "host/render/Color.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host::ui {
class Button;
class Text;
}  // namespace host::ui
namespace TreskScripts::Event {
class EventManager;
class AmplitudeSender;
}  // namespace TreskScripts::Event
namespace QUV::Kit::LocalizationKit {
class ILocalizationManager;
}

namespace GorrinScripts::Onboarding {

// One genre button. It keeps its own picked state, so several genres can be on at once.
class CategorySelectionItem final : public host::Component {
 public:
  host::ui::Text* _categoryNameText = nullptr;
  host::Node* _selectedObject = nullptr;
  host::ui::Button* _button = nullptr;
  // Label colour while picked; Toggle goes back to white when the pick is taken off.
  host::render::Color _selectedColor = host::render::Color{1, 0.88f, 0.45f, 1};
  QUV::Kit::LocalizationKit::ILocalizationManager* _localization = nullptr;

  void SetCategoryName(const std::string& key);
  void Toggle();
  // Whether it is picked, and its genre's key.
  std::pair<bool, std::string> IsSelected() const { return {_selected, _categoryName}; }

 protected:
  void OnCreate() override;

 private:
  bool _selected = false;
  std::string _categoryName;
  host::Subscription _click;
};

struct CategorySelectionContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void SetCategories(const std::vector<std::string>& categoryNames) = 0;
    virtual void StartCarousel() = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Initialize() = 0;
    virtual void StartSlide() = 0;
    virtual void EndSlide(const std::vector<CategorySelectionItem*>& items) = 0;
  };
};

class CategorySelectionPresenter final : public CategorySelectionContract::Presenter {
 public:
  // Localization keys, which also serve as the genre names in the events. Changing one changes
  // both the label looked up and the value reported.
  static const std::vector<std::string> CategoryNames;

  CategorySelectionPresenter(TreskScripts::Event::EventManager* eventManager,
                             TreskScripts::Event::AmplitudeSender* amplitudeSender,
                             CategorySelectionContract::View* view);
  void Initialize() override;
  void StartSlide() override;
  void EndSlide(const std::vector<CategorySelectionItem*>& items) override;

 private:
  // Not owned. Either sender may be null and is then skipped, but the view must not be: Initialize
  // and StartSlide call it unchecked.
  TreskScripts::Event::EventManager* _eventManager;
  TreskScripts::Event::AmplitudeSender* _amplitudeSender;
  CategorySelectionContract::View* _view;
};

class CategorySelectionSlide final : public OnboardingSlide, public CategorySelectionContract::View {
 public:
  // Needs one item for each entry of CategoryNames, none of them null, before Initialize runs.
  std::vector<CategorySelectionItem*> _items;
  Carousel::InfiniteScrollView* _carousel = nullptr;
  std::vector<std::shared_ptr<const host::render::Image>> _covers;
  float _transitionTime = 0.6f;
  // Seconds between the starts of two turns, not the rest after one: with a 0.6 s transition and a
  // 1.4 s wait, a cover stands still for about 0.8 s.
  float _waitingTime = 1.4f;
  TreskScripts::Event::EventManager* _eventManager = nullptr;
  TreskScripts::Event::AmplitudeSender* _amplitudeSender = nullptr;

  void Initialize() override;
  void Show() override;
  void Hide() override;
  void SetCategories(const std::vector<std::string>& categoryNames) override;
  void StartCarousel() override;

 private:
  static host::Routine RunCarousel(CategorySelectionSlide* self);
  // Null until Initialize. It holds a raw pointer to this slide, which is sound because the slide
  // owns it and so outlives it.
  std::unique_ptr<CategorySelectionPresenter> _presenter;
};

}  // namespace GorrinScripts::Onboarding
