/*
 * Both steps of the review flow go through Answer, which defers their work until enough frames
 * have passed, and then reach the callback. Preparing puts a new id into _unused, and launching
 * takes it out again, which makes a flow good for one launch.
 */
#include "host/sdk/InAppReview.h"

#include "host/core/Host.h"
#include "host/core/Log.h"

#include <algorithm>

namespace host::sdk {
namespace {
constexpr size_t MaxUnusedFlows = 16;
}

InAppReview& InAppReview::Get() { return Host::Current().Slot<InAppReview>(); }

void InAppReview::Answer(uint64_t askedOnFrame, int frames, std::function<void()> answer) {
  auto& host = Host::Current();
  // Asked on frame 10 with 2 frames, the work puts itself back in the queue while the frame count
  // is below 12.
  host.Defer(Phase::Queued, [this, askedOnFrame, frames, answer = std::move(answer)]() mutable {
    // The slot lives as long as the host, which is the only one to run deferred work.
    if (Host::Current().Time().frameCount < askedOnFrame + static_cast<uint64_t>(frames))
      Answer(askedOnFrame, frames, std::move(answer));
    else
      answer();
  });
}

void InAppReview::Keep(Record record) {
  record.frame = Host::Current().Time().frameCount;
  _records.push_back(record);
  if (_records.size() > MaxRecords) _records.pop_front();
}

void InAppReview::RequestReviewFlow(Prepared done) {
  // Read at the request, so changing the setting while an answer is pending does not alter that
  // answer.
  bool fails = _prepareFails;
  Answer(Host::Current().Time().frameCount, _answerFrames, [this, fails, done = std::move(done)] {
    if (fails) {
      Keep({Record::Kind::Prepare, 0, false});
      if (done) done(std::nullopt, "The review service is not available");
      return;
    }
    uint64_t id = _nextFlow++;
    _unused.push_back(id);
    // With 17 flows waiting, the oldest is forgotten, and launching it answers false.
    if (_unused.size() > MaxUnusedFlows) _unused.pop_front();
    Keep({Record::Kind::Prepare, id, true});
    if (done) done(ReviewInfo{id}, {});
  });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool)> done) {
  uint64_t id = info.id;
  Answer(Host::Current().Time().frameCount, _answerFrames, [this, id, done = std::move(done)] {
    auto it = std::find(_unused.begin(), _unused.end(), id);
    bool ok = it != _unused.end();
    if (ok)
      _unused.erase(it);
    else
      log::Warn("A review flow was launched that was not prepared or was used already");
    Keep({Record::Kind::Launch, id, ok});
    if (done) done(ok);
  });
}

}  // namespace host::sdk
