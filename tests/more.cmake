# The device's tests build SDL's own events, so they need its headers.
if(TARGET test_host_device)
  target_link_libraries(test_host_device PRIVATE PkgConfig::SDL2)
endif()
