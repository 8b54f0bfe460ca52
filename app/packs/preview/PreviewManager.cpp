/*
 * Plays one pack preview at a time and announces its status changes. StartPreview ends the current
 * preview and asks for the file, OnPreviewFetched turns the answer into a job, and Playback copies
 * the file into the cache and polls the player until it falls silent. _previewedSamplePack marks a
 * preview as current from request to end, and _previewAsyncJob is set only once the file has
 * arrived, which is how StopPreview tells fetching from playing.
 */
#include "app/packs/preview/PreviewManager.h"

#include "host/core/Log.h"
#include "host/io/Files.h"
#include "kits/base-kit/utils/Precondition.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

namespace TreskScripts::Audio::Preview {

namespace fs = std::filesystem;
using QUV::Kit::BaseKit::Utils::Precondition;

PreviewManagerImpl::PreviewManagerImpl(QUV::Audio::AudioPlayer* previewPlayer,
                                       QUVFiles::DistantSamplePackContentManager* distantSamplePackContentManager,
                                       QUV::Kit::BaseKit::Async::AsyncJobExecutor* asyncJobExecutor,
                                       TreskScripts::Event::EventManager* eventManager,
                                       TreskScripts::Event::AmplitudeSender* amplitudeSender)
    : _previewPlayer(previewPlayer),
      _distantSamplePackContentManager(distantSamplePackContentManager),
      _asyncJobExecutor(asyncJobExecutor),
      _eventManager(eventManager),
      _amplitudeSender(amplitudeSender) {
  // The event manager is the one dependency left unchecked, because StartPreview skips it when it
  // is null.
  Precondition::CheckNotNull(previewPlayer);
  Precondition::CheckNotNull(distantSamplePackContentManager);
  Precondition::CheckNotNull(asyncJobExecutor);
  Precondition::CheckNotNull(amplitudeSender);
}

PreviewManagerImpl::~PreviewManagerImpl() {
  // The playback routine points at this object: it must not outlive it.
  if (_previewAsyncJob) _asyncJobExecutor->Cancel(_previewAsyncJob);
}

void PreviewManagerImpl::SetStatus(PreviewStatus status) {
  _previewStatus = status;
  if (_previewedSamplePack) _previewStatusChanged.Raise(_previewedSamplePack, status);
}

void PreviewManagerImpl::EndPreview() {
  // Stopped is raised before the pack is cleared, since SetStatus notifies nobody once there is no
  // pack.
  SetStatus(PreviewStatus::Stopped);
  _previewedSamplePack = nullptr;
}

void PreviewManagerImpl::StartPreview(const Gorrin::GorrinSamplePackPtr& samplePack, const std::string& source) {
  Precondition::CheckNotNull(samplePack);
  // Asking again for the pack already being previewed neither restarts it nor sends the events
  // twice.
  if (samplePack == _previewedSamplePack) return;
  StopPreview();
  _previewedSamplePack = samplePack;
  if (_eventManager) _eventManager->SendAudioPackPreviewedEvent(samplePack->Id());
  _amplitudeSender->SendAudioPackPreviewed(samplePack->Id());
  // The number ties an answer to its request. If pack A is fetching as 1 and B is started,
  // StopPreview moves the counter to 2 and B fetches as 3, so A's late answer no longer matches
  // and is ignored.
  uint64_t fetch = ++_fetch;
  host::Ref<PreviewManagerImpl> self(this);
  _distantSamplePackContentManager->GetPreview(
      samplePack->PackFilesIdContainer().PreviewFileId(),
      [self, fetch](const std::optional<std::string>& path, const std::optional<std::string>& error) {
        if (self && self->_fetch == fetch) self->OnPreviewFetched(path, error);
      });
}

void PreviewManagerImpl::OnPreviewFetched(const std::optional<std::string>& path,
                                          const std::optional<std::string>& error) {
  // The pack is still set here: stopping during a fetch advances _fetch, so an answer for a
  // cleared pack does not get this far.
  if (!path || path->empty() || (error && !error->empty())) {
    host::log::Warn("Preview: the preview of {} cannot be fetched", _previewedSamplePack->Id());
    EndPreview();
    return;
  }
  _previewAsyncJob = QUV::Kit::BaseKit::Async::MakeJob(Playback(this, *path), [](bool) {});
  _asyncJobExecutor->Execute(_previewAsyncJob);
}

namespace {

// The copy is made beside its name and renamed into place, so a kill part way never leaves a short copy under
// that name; a copy whose size is not the fetched file's (cut short before copies were made so) is made again.
std::error_code CopyWhole(const fs::path& from, const fs::path& to) {
  std::error_code ec, sized;
  const auto wanted = fs::file_size(from, ec);
  if (ec) return ec;
  // Equal size is taken as a finished copy, without comparing contents. A missing target sets
  // `sized` and so is copied; one of 120000 bytes against a wanted 300000 is replaced.
  if (fs::file_size(to, sized) == wanted && !sized) return {};
  fs::path partial = to;
  partial += fmt::format(".part-{}", ::getpid());
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(partial, to, ec);
  // The cleanup reports into `sized` so that `ec` keeps the original failure.
  if (ec) fs::remove(partial, sized);
  return ec;
}

}  // namespace

host::Routine PreviewManagerImpl::Playback(PreviewManagerImpl* self, std::string fetchedPath) {
  // The extension is appended, not substituted: a fetched file named x.ogg becomes x.ogg.mp3.
  fs::path destination = host::io::CacheFolder() / (fs::path(fetchedPath).filename().string() + ".mp3");
  std::error_code ec = CopyWhole(fetchedPath, destination);
  if (ec) {
    host::log::Warn("Preview: cannot copy the preview to the cache: {}", ec.message());
    self->_previewAsyncJob = nullptr;
    self->EndPreview();
    co_return;
  }
  self->_previewPlayer->Load("file://" + destination.string());
  self->SetStatus(PreviewStatus::Loading);
  self->_previewPlayer->Play();
  self->SetStatus(PreviewStatus::Playing);
  while (self->_previewPlayer->IsPlaying()) co_await host::NextFrame();
  self->EndPreview();
  self->_previewAsyncJob = nullptr;
}

void PreviewManagerImpl::StopPreview() {
  if (!_previewAsyncJob) {
    // Still fetching: the answer, when it comes, is dropped.
    if (_previewedSamplePack) {
      ++_fetch;
      EndPreview();
    }
    return;
  }
  // A failed cancel is only logged, so the job, the player and the status are still reset below.
  try {
    _asyncJobExecutor->Cancel(_previewAsyncJob);
  } catch (const std::exception& e) {
    host::log::Debug("Preview: cancelling the playback failed: {}", e.what());
  }
  _previewAsyncJob = nullptr;
  if (_previewedSamplePack) {
    _previewPlayer->Stop();
    EndPreview();
  }
}

PreviewStatus PreviewManagerImpl::GetPreviewStatus(const Gorrin::GorrinSamplePackPtr& samplePack) const {
  // Packs are matched by id here, so a different object for the same pack gets the same answer.
  if (!_previewedSamplePack || !samplePack || _previewedSamplePack->Id() != samplePack->Id())
    return PreviewStatus::Stopped;
  return PreviewStatus::Playing;
}

}  // namespace TreskScripts::Audio::Preview
