#pragma once
// The three small screens that act on one take from the records list: the edit sheet (rename, delete,
// cancel), the rename dialog (a checked name field, reset, preview, save, cancel) and the delete confirmation.
// Each ends back on the records tab. Main thread.
#include "app/recordings/screens/RecordingScreensServices.h"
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

using Performance::RecordingScreensServices;
using Screen::ScreenNavigationEnum;
using Screen::TransitionOrientation;
using Record = Performance::Performance;

// The edit sheet: keeps a copy of the take it was bound to.
class EditPerformancePresenter {
 public:
  EditPerformancePresenter(class EditPerformanceViewBehaviour* view, Screen::ScreenManager* screenManager);
  void Bind(const Record& performance) { _boundPerformance = performance; }
  void OnRenameButtonClicked();
  void OnDeleteButtonClicked();
  void OnCancelButtonClicked();

 private:
  EditPerformanceViewBehaviour* _view;
  Screen::ScreenManager* _screenManager;
  std::optional<Record> _boundPerformance;
};

class EditPerformanceViewBehaviour final : public Screen::ScreenBehaviour {
 public:
  void Bind(const Record& performance);
  void ShowConfirmationDeletePerformance(const Record& performance);
  void OnRenameButtonClicked() { _presenter->OnRenameButtonClicked(); }
  void OnDeleteButtonClicked() { _presenter->OnDeleteButtonClicked(); }
  void OnCancelButtonClicked() { _presenter->OnCancelButtonClicked(); }

  RecordingScreensServices _services;
  host::ui::Text* _nameLabel = nullptr;

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<EditPerformancePresenter> _presenter;
};

class RenamePerformancePresenter {
 public:
  RenamePerformancePresenter(class RenamePerformanceScreen* view, const RecordingScreensServices& services);
  void Show();
  // "Performance not found with this id : " and the id when the store has no such take.
  void BindPerformance(const std::string& performanceId);
  void OnInputFieldNameUpdated(const std::string& recordName);
  void OnResetPerformanceNameClicked();
  void TogglePreview();
  void OnCancelClicked();
  void OnSaveClicked(const std::string& recordName);

 private:
  RenamePerformanceScreen* _view;
  RecordingScreensServices _services;
  std::optional<Record> _performance;
};

class RenamePerformanceScreen final : public Screen::ScreenBehaviour {
 public:
  static constexpr float TopMarginTablet = -633, TopMarginMobile = -132;

  void Bind(const std::string& performanceId) { _presenter->BindPerformance(performanceId); }
  void Show(ScreenNavigationEnum origin, TransitionOrientation orientation) override;

  void SetCover(const std::optional<std::string>& coverFileId);
  void SetDuration(const std::string& duration);
  void SetInputFieldRecordName(const std::string& name);
  void ShowRecordNameNotValid();
  void HideRecordNameNotValid();
  void HandlePreviewState(bool playing);

  void OnPreviewClicked() { _presenter->TogglePreview(); }
  void OnResetPerformanceNameClicked() { _presenter->OnResetPerformanceNameClicked(); }
  void OnCancelClicked() { _presenter->OnCancelClicked(); }
  void OnSaveClicked();
  void OnInputFieldNameUpdated();

  RecordingScreensServices _services;
  host::ui::InputField* _nameInputField = nullptr;
  host::Node* _invalidNameInputMessage = nullptr;
  host::Node* _messageText = nullptr;  // inside the message, the part that shakes
  host::ui::Image* _coverImage = nullptr;
  host::ui::Text* _playIcon = nullptr;
  host::ui::Text* _performanceDurationLabel = nullptr;
  host::Node* _dialog = nullptr;
  std::string _previewStartSprite = "play_arrow", _previewPauseSprite = "stop";

 protected:
  void OnCreate() override;
  void OnScreenShown() override;

 private:
  std::unique_ptr<RenamePerformancePresenter> _presenter;
  // Where the message rests; every shake starts and ends here, however many overlap.
  host::Vec2 _messageRest{};
};

class DeletePerformancePresenter {
 public:
  DeletePerformancePresenter(class DeletePerformanceScreen* view, Screen::ScreenManager* screenManager,
                             Performance::PerformanceRepository* performanceRepository);
  void Show();
  void Hide() {}
  void BindPerformance(const Record& performance) { _performance = performance; }
  void OnDeleteClicked();
  void OnCloseClicked();

 private:
  DeletePerformanceScreen* _view;
  Screen::ScreenManager* _screenManager;
  Performance::PerformanceRepository* _performanceRepository;
  std::optional<Record> _performance;
};

class DeletePerformanceScreen final : public Screen::ScreenBehaviour {
 public:
  void Bind(const Record& performance) { _presenter->BindPerformance(performance); }
  void Show(ScreenNavigationEnum origin, TransitionOrientation orientation) override;
  void Hide(ScreenNavigationEnum destination, TransitionOrientation orientation) override;
  void SetPerformanceName(const std::string& name);
  void OnDeletePerformanceClicked() { _presenter->OnDeleteClicked(); }
  void OnCloseClicked() { _presenter->OnCloseClicked(); }

  RecordingScreensServices _services;
  host::ui::Text* _performanceNameLabel = nullptr;

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<DeletePerformancePresenter> _presenter;
};

// The three screens, inactive, for the screen manager to add and show.
host::NodePtr EditPerformanceTemplate(const RecordingScreensServices& services, bool tablet = false);
host::NodePtr RenamePerformanceTemplate(const RecordingScreensServices& services, bool tablet = false);
host::NodePtr DeletePerformanceTemplate(const RecordingScreensServices& services, bool tablet = false);

}  // namespace TreskScripts::PerformanceView
