/*
 * Applies the options step by step to the process and then to the current host, starting with the
 * allocator.
 */
#include "host/device/AppRunner.h"

#include "host/device/Allocator.h"
#include "host/device/DeviceInfo.h"
#include "host/device/ShareSheet.h"
#include "host/io/Files.h"
#include "host/io/Http.h"
#include "host/ui/Ui.h"

namespace host::device {

void PrepareHost(const Options& options, const ScreenInfo& screen) {
  ReturnLargeBlocksToTheSystem();
  Host& host = Host::Current();
  ScreenInfo s = screen;
  // Only the density can be overridden here; the other screen facts stay as the caller passed
  // them.
  if (options.dpi) s.dpi = *options.dpi;
  host.SetScreen(s);
  io::SetFolders(io::DefaultFolders(options.home));
  SetShareFolder(DefaultShareFolder(options.home));
  io::SetNetworkReachable(!options.offline);
  DeviceInfo::Install(DeviceInfo::Detect(options));
  ui::Ui::Get();
}

}  // namespace host::device
