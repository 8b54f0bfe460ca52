#pragma once
// Small records and enums shared by page containers, pages and the analytics. Any thread.
#include <string>

namespace QUV::Kit::DynamicScreens {

enum class PageContainerType { SinglePageContainer = 0, HorizontalMultiPagesContainer = 1 };

struct PageContainerData {
  std::string Uuid;
  PageContainerType PageContainerType = PageContainerType::SinglePageContainer;
};

// The role of a page in its container.
enum class PageKind { Background = 0, Moving = 1, Static = 2, Foreground = 3 };

// The screen orientation the host declares.
enum class Orientation { Portrait = 0, Landscape = 1, Both = 2 };

enum class OperationChainOriginType { User, Background };

// One per action chain, shared by all its actions and their events.
struct OperationChainMetadata {
  struct OperationChainOrigin {
    OperationChainOriginType Type = OperationChainOriginType::User;
    std::string PageContainer;  // uuid of the container whose button started the chain
    std::string Page;           // id of the page shown then
  };

  std::string Id;  // a new GUID, made with the chain
  OperationChainOrigin Origin;

  OperationChainMetadata(OperationChainOriginType type, std::string pageContainer, std::string page);
};

class IInitializationFlagHolder {
 public:
  virtual ~IInitializationFlagHolder() = default;
  virtual void MarkInitialized(bool value) = 0;
  virtual bool Initialized() const = 0;
};

// Page containers wait for this before they are built.
class InitializationFlagHolder final : public IInitializationFlagHolder {
 public:
  void MarkInitialized(bool value) override { _initialized = value; }
  bool Initialized() const override { return _initialized; }

 private:
  bool _initialized = false;
};

namespace GlobalOffer {

// The form fields "username" and "password" of the current page.
struct Credentials {
  std::string Username;
  std::string Password;
  Credentials(std::string username, std::string password)
      : Username(std::move(username)), Password(std::move(password)) {}
};

}  // namespace GlobalOffer

}  // namespace QUV::Kit::DynamicScreens
