/*
 * Each screen is built from a contract of two interfaces, a presenter that decides what happens,
 * and a scene component that serves as the view and owns its presenter. Clicks go from the
 * component to the presenter, which answers through the screen manager, the store or the View
 * interface. The components make their presenter late and forward to it without a null check, so
 * binding and clicks may come only after it exists. A take is bound before its screen is shown.
 * The edit sheet and the delete confirmation receive a whole record, the rename dialog only an id.
 */
#pragma once
// The three small screens that act on one take from the records list: the edit sheet (rename, delete,
// cancel), the rename dialog (a checked name field, reset, preview, save, cancel) and the delete confirmation.
// Each ends back on the records tab. Main thread.
#include "app/recordings/screens/PerformanceReferencesPack.h"
#include "app/recordings/store/Performance.h"
#include "app/shell/screens/ScreenBehaviour.h"
#include "host/scene/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace host::ui {
class Image;
class InputField;
class Text;
}  // namespace host::ui

namespace TreskScripts::PerformanceView {

using Performance::PerformanceReferencesPack;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;
using Record = Performance::Performance;

// The presenter has no Show step here: Bind delivers all the sheet needs, and the view writes the
// name in its own Bind.
struct EditPerformanceContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void Bind(const Record& performance) = 0;
    // Called back by the presenter when delete is clicked, so that the view opens the
    // confirmation.
    virtual void ShowConfirmationDeletePerformance(const Record& performance) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void OnRenameButtonClicked() = 0;
    virtual void OnDeleteButtonClicked() = 0;
    virtual void OnCancelButtonClicked() = 0;
    virtual void Bind(const Record& performance) = 0;
  };
};

// The take is named by its id here, so binding involves a lookup that can fail, which the other
// two contracts do not have.
struct RenamePerformanceContract {
  class View {
   public:
    virtual ~View() = default;
    // Without a file id (the pack left the catalogue) the placeholder stays.
    virtual void SetCover(const std::optional<std::string>& coverFileId) = 0;
    virtual void SetDuration(const std::string& duration) = 0;
    virtual void SetInputFieldRecordName(const std::string& name) = 0;
    virtual void ShowRecordNameNotValid() = 0;
    virtual void HideRecordNameNotValid() = 0;
    // A good name that could not be written (a full disk): said so, in the place of the name's message.
    virtual void ShowRenameNotSaved() = 0;
    virtual void HandlePreviewState(bool playing) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Show() = 0;
    virtual void BindPerformance(const std::string& performanceId) = 0;
    // Takes the text as typed so far, separate from OnSaveClicked, which gets the name the user
    // wants to keep.
    virtual void OnInputFieldNameUpdated(const std::string& recordName) = 0;
    virtual void OnResetPerformanceNameClicked() = 0;
    virtual void TogglePreview() = 0;
    virtual void OnCancelClicked() = 0;
    virtual void OnSaveClicked(const std::string& recordName) = 0;
  };
};

// Binding and showing are separate steps: Bind only hands over the take, and the presenter's Show
// then pushes its name into the view.
struct DeletePerformanceContract {
  class View {
   public:
    virtual ~View() = default;
    virtual void Bind(const Record& performance) = 0;
    virtual void SetPerformanceName(const std::string& name) = 0;
  };
  class Presenter {
   public:
    virtual ~Presenter() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void BindPerformance(const Record& performance) = 0;
    virtual void OnDeleteClicked() = 0;
    virtual void OnCloseClicked() = 0;
  };
};

// The edit sheet: keeps a copy of the take it was bound to.
class EditPerformancePresenter final : public EditPerformanceContract::Presenter {
 public:
  EditPerformancePresenter(EditPerformanceContract::View* view, Screen::ScreenManager* screenManager);
  // Stores by value, so a later change to the take in the store does not show up here until the
  // next Bind.
  void Bind(const Record& performance) override { _boundPerformance = performance; }
  void OnRenameButtonClicked() override;
  void OnDeleteButtonClicked() override;
  void OnCancelButtonClicked() override;

 private:
  // The view owns this presenter and passes itself in, so the raw pointer stays valid for as long
  // as the presenter lives.
  EditPerformanceContract::View* _view;
  Screen::ScreenManager* _screenManager;
  // Empty until the first Bind. The rename and delete handlers test it before they open a further
  // screen.
  std::optional<Record> _boundPerformance;
};

// One object is both the managed screen and the presenter's view, which is why OnCreate can pass
// this to the presenter.
class EditPerformanceViewBehaviour final : public Screen::ScreenBehaviour, public EditPerformanceContract::View {
 public:
  void Bind(const Record& performance) override;
  void ShowConfirmationDeletePerformance(const Record& performance) override;
  void OnRenameButtonClicked() { _presenter->OnRenameButtonClicked(); }
  void OnDeleteButtonClicked() { _presenter->OnDeleteButtonClicked(); }
  void OnCancelButtonClicked() { _presenter->OnCancelButtonClicked(); }

  // Public for the template, which copies the services in after the component is made and before
  // OnCreate reads them.
  PerformanceReferencesPack _services;
  // May stay null; Bind then leaves out the name.
  host::ui::Text* _nameLabel = nullptr;

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<EditPerformancePresenter> _presenter;
};

class RenamePerformancePresenter final : public RenamePerformanceContract::Presenter {
 public:
  RenamePerformancePresenter(RenamePerformanceContract::View* view, const PerformanceReferencesPack& services);
  void Show() override;
  // "Performance not found with this id : " and the id when the store has no such take.
  void BindPerformance(const std::string& performanceId) override;
  void OnInputFieldNameUpdated(const std::string& recordName) override;
  void OnResetPerformanceNameClicked() override;
  void TogglePreview() override;
  void OnCancelClicked() override;
  void OnSaveClicked(const std::string& recordName) override;

 private:
  RenamePerformanceContract::View* _view;
  // Holds a copy of the whole pack, where the other two presenters take just the pointers they
  // need.
  PerformanceReferencesPack _services;
  // Optional because the presenter exists before any take is bound.
  std::optional<Record> _performance;
};

class RenamePerformanceScreen final : public Screen::ScreenBehaviour, public RenamePerformanceContract::View {
 public:
  static constexpr float TopMarginTablet = -633, TopMarginMobile = -132;

  // Not an override: the rename View contract has no Bind, so callers need this concrete type.
  void Bind(const std::string& performanceId) { _presenter->BindPerformance(performanceId); }
  void Show(ScreenNavigationEnum origin, TransitionOrientation orientation) override;

  void SetCover(const std::optional<std::string>& coverFileId) override;
  void SetDuration(const std::string& duration) override;
  void SetInputFieldRecordName(const std::string& name) override;
  void ShowRecordNameNotValid() override;
  void HideRecordNameNotValid() override;
  void ShowRenameNotSaved() override;
  void HandlePreviewState(bool playing) override;

  void OnPreviewClicked() { _presenter->TogglePreview(); }
  void OnResetPerformanceNameClicked() { _presenter->OnResetPerformanceNameClicked(); }
  void OnCancelClicked() { _presenter->OnCancelClicked(); }
  // Unlike the forwards above, this one cannot be a plain pass-through: the presenter's
  // OnSaveClicked wants a name, and a button click carries none.
  void OnSaveClicked();
  // The same holds here, as the presenter's counterpart takes the text of the field.
  void OnInputFieldNameUpdated();

  PerformanceReferencesPack _services;
  host::ui::InputField* _nameInputField = nullptr;
  host::Node* _invalidNameInputMessage = nullptr;
  host::Node* _messageText = nullptr;   // inside the message, the part that shakes
  host::Node* _notSavedText = nullptr;  // inside the message, in the place of the name's rule
  host::ui::Image* _coverImage = nullptr;
  host::ui::Text* _playIcon = nullptr;
  host::ui::Text* _performanceDurationLabel = nullptr;
  host::Node* _dialog = nullptr;
  // The defaults pair a play icon with "stop" for the running state, although the second member's
  // name speaks of pause.
  std::string _previewStartSprite = "play_arrow", _previewPauseSprite = "stop";

 protected:
  void OnCreate() override;
  void OnScreenShown() override;

 private:
  std::unique_ptr<RenamePerformancePresenter> _presenter;
  // Where the message rests; every shake starts and ends here, however many overlap.
  host::Vec2 _messageRest{};
};

class DeletePerformancePresenter final : public DeletePerformanceContract::Presenter {
 public:
  DeletePerformancePresenter(DeletePerformanceContract::View* view, Screen::ScreenManager* screenManager,
                             Performance::PerformanceRepository* performanceRepository);
  void Show() override;
  // Nothing is released on hiding, so the bound take outlives the dialog's closing.
  void Hide() override {}
  // Changes only the stored copy. If it is called while the dialog is open, the old name stays on
  // screen until the next Show.
  void BindPerformance(const Record& performance) override { _performance = performance; }
  void OnDeleteClicked() override;
  void OnCloseClicked() override;

 private:
  DeletePerformanceContract::View* _view;
  Screen::ScreenManager* _screenManager;
  // Not owned; it must outlive the screen, since a delete click uses it directly.
  Performance::PerformanceRepository* _performanceRepository;
  // While this is empty, Show throws and a delete click is ignored.
  std::optional<Record> _performance;
};

class DeletePerformanceScreen final : public Screen::ScreenBehaviour, public DeletePerformanceContract::View {
 public:
  void Bind(const Record& performance) override { _presenter->BindPerformance(performance); }
  void Show(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  // Overridden so that the presenter hears of every hide, after the base has handled it.
  void Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void SetPerformanceName(const std::string& name) override;
  void OnDeletePerformanceClicked() { _presenter->OnDeleteClicked(); }
  void OnCloseClicked() { _presenter->OnCloseClicked(); }

  PerformanceReferencesPack _services;
  host::ui::Text* _performanceNameLabel = nullptr;

 protected:
  void OnCreate() override;

 private:
  // Null until OnCreate, so the inline forwards above must not be reached earlier.
  std::unique_ptr<DeletePerformancePresenter> _presenter;
};

// The three screens, inactive, for the screen manager to add and show.
host::NodePtr EditPerformanceTemplate(const PerformanceReferencesPack& services, bool tablet = false);
host::NodePtr RenamePerformanceTemplate(const PerformanceReferencesPack& services, bool tablet = false);
host::NodePtr DeletePerformanceTemplate(const PerformanceReferencesPack& services, bool tablet = false);

}  // namespace TreskScripts::PerformanceView
