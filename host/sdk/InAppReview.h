#pragma once
// The store's in-app review flow, standing in for the store. A flow is first prepared, then launched; each
// step answers on a later frame, as the store's client does. It shows nothing and sends nothing off the
// machine: every step is kept in a bounded record that the debug console and tests read. Main thread.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace host::sdk {

class InAppReview {
 public:
  static InAppReview& Get();  // the running host's

  // A prepared flow; good for one launch.
  struct ReviewInfo {
    uint64_t id = 0;
  };

  // Answers the flow, or none with the store's error text.
  using Prepared = std::function<void(std::optional<ReviewInfo> info, const std::string& error)>;
  void RequestReviewFlow(Prepared done);
  // Answers once the flow is over, whatever the user did; false when the flow was not one of ours or was
  // used already. The store does not say whether a dialog was shown.
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool completed)> done);

  // How the store answers the next requests: after how many frames (at least one), and whether preparing fails.
  void SetAnswerFrames(int frames) { _answerFrames = frames < 1 ? 1 : frames; }
  void SetPrepareFails(bool fails) { _prepareFails = fails; }

  struct Record {
    enum class Kind { Prepare, Launch } kind;
    uint64_t flow = 0;   // 0 for a failed preparation
    bool ok = false;     // as answered
    uint64_t frame = 0;  // the frame it was answered on
  };
  const std::deque<Record>& Records() const { return _records; }
  static constexpr size_t MaxRecords = 64;

 private:
  void Answer(uint64_t askedOnFrame, int frames, std::function<void()> answer);
  void Keep(Record record);

  int _answerFrames = 1;
  bool _prepareFails = false;
  uint64_t _nextFlow = 1;
  std::deque<uint64_t> _unused;  // prepared flows not launched yet
  std::deque<Record> _records;
};

}  // namespace host::sdk
