/*
 * Sets up the genre buttons in random order, runs the cover carousel while the slide is active,
 * and reports the picked keys when the slide hides. The slide is the view and owns its presenter:
 * Initialize creates the presenter, which calls back into SetCategories, and Show and Hide then go
 * through it to StartCarousel and EndSlide. Initialize must therefore come before Show or Hide,
 * which use the presenter unchecked.
 */
#include "app/root/onboarding/CategorySelection.h"

#include "app/analytics/AmplitudeSender.h"
#include "app/analytics/EventManager.h"
#include "app/shell/ApplicationGraph.h"
#include "host/core/Errors.h"
#include "host/scene/Node.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "kits/localization-kit/ILocalizationManager.h"

#include <algorithm>
#include <random>

namespace GorrinScripts::Onboarding {

const std::vector<std::string> CategorySelectionPresenter::CategoryNames = {
    "onboarding_select_genre_screen_category_hiphop", "onboarding_select_genre_screen_category_trap",
    "onboarding_select_genre_screen_category_edm", "onboarding_select_genre_screen_category_techno",
    "onboarding_select_genre_screen_category_house"};

void CategorySelectionItem::OnCreate() {
  if (_button) _click = _button->OnClick().Subscribe(host::Guard(this, [this] { Toggle(); }));
}

// The untranslated key is what IsSelected answers and the events carry, so reports do not depend
// on the language. _localization has to be set before this runs, or the label shows the key
// itself.
void CategorySelectionItem::SetCategoryName(const std::string& key) {
  _categoryName = key;
  if (_categoryNameText) _categoryNameText->SetText(_localization ? _localization->GetLocalizedValue(key) : key);
}

// The flag flips even when the label or the marker is null; those only affect the look.
void CategorySelectionItem::Toggle() {
  _selected = !_selected;
  if (_selectedObject) _selectedObject->SetActive(_selected);
  if (_categoryNameText) {
    _categoryNameText->SetColor(_selected ? _selectedColor : host::render::colors::White);
    _categoryNameText->SetWeight(_selected ? 700 : 400);
  }
}

CategorySelectionPresenter::CategorySelectionPresenter(TreskScripts::Event::EventManager* eventManager,
                                                       TreskScripts::Event::AmplitudeSender* amplitudeSender,
                                                       CategorySelectionContract::View* view)
    : _eventManager(eventManager), _amplitudeSender(amplitudeSender), _view(view) {}

// Shuffles a copy of the genres, so that the slide can be set up again in the same process.
void CategorySelectionPresenter::Initialize() {
  std::vector<std::string> names = CategoryNames;
  std::shuffle(names.begin(), names.end(), std::mt19937{std::random_device{}()});
  _view->SetCategories(names);
}

void CategorySelectionPresenter::StartSlide() { _view->StartCarousel(); }

// The keys are gathered in button order, which is the shuffled one. With nothing picked the list
// becomes the single entry "empty", so neither event is sent with an empty list.
void CategorySelectionPresenter::EndSlide(const std::vector<CategorySelectionItem*>& items) {
  std::vector<std::string> selected;
  for (const CategorySelectionItem* item : items)
    if (auto [on, key] = item->IsSelected(); on) selected.push_back(key);
  if (selected.empty()) selected.push_back("empty");
  if (_eventManager) _eventManager->SendOnboardingCategorySelected(selected);
  if (_amplitudeSender) _amplitudeSender->SendOnboardingCategorySelected(selected);
}

void CategorySelectionSlide::Initialize() {
  using TreskScripts::ApplicationPackage::ApplicationGraph;
  // Collaborators set beforehand are kept; the graph only fills the null ones, and without a graph
  // they stay null and EndSlide skips them.
  if (ApplicationGraph::Exists()) {
    if (!_eventManager) _eventManager = ApplicationGraph::GetEventManager();
    if (!_amplitudeSender) _amplitudeSender = ApplicationGraph::GetAmplitudeManager();
  }
  _presenter = std::make_unique<CategorySelectionPresenter>(_eventManager, _amplitudeSender, this);
  _presenter->Initialize();
  // The genres are already in place here, so a slide without a carousel still works as a picker.
  if (!_carousel) return;
  std::vector<Carousel::CarouselItemData> data;
  data.reserve(_covers.size());
  for (const auto& cover : _covers) data.emplace_back(cover);
  _carousel->Initialize();
  _carousel->UpdateData(std::move(data));
}

void CategorySelectionSlide::Show() { _presenter->StartSlide(); }
void CategorySelectionSlide::Hide() { _presenter->EndSlide(_items); }

void CategorySelectionSlide::SetCategories(const std::vector<std::string>& categoryNames) {
  // Checked before any label is written, so a mismatch leaves the buttons untouched. CategoryNames
  // has five entries, so the slide needs exactly five items.
  if (categoryNames.size() != _items.size()) throw host::InvalidOperation("Category and item count mismatch !");
  for (size_t i = 0; i < _items.size(); ++i) _items[i]->SetCategoryName(categoryNames[i]);
}

void CategorySelectionSlide::StartCarousel() {
  if (_carousel) StartRoutine(RunCarousel(this), "Carousel");
}

// Ends at the first wake-up that finds the node inactive, so the node must be active before Show.
// The counter grows without wrapping here; SelectCell wraps it, so with three covers cell 4
// selects cover 1.
host::Routine CategorySelectionSlide::RunCarousel(CategorySelectionSlide* self) {
  for (int cell = 0; self->GetNode().ActiveInHierarchy(); ++cell) {
    self->_carousel->SelectCell(cell, self->_transitionTime);
    co_await host::Seconds(self->_waitingTime);
  }
}

}  // namespace GorrinScripts::Onboarding
