// Operation chains: links run in order with the loader shown under each link's origin, a failure ends the
// chain with the loader hidden, and a link that throws ends it the same way instead of leaving it up.
#include "kits/dynamic-screens-kit/actions/GenericAction.h"

#include <gtest/gtest.h>

namespace QUV::Kit::DynamicScreens {
namespace {

// A link whose end comes later, as a host callback would bring it.
class PendingAction final : public GenericAction {
 public:
  using GenericAction::GenericAction;
  ActionType GetActionType() const override { return ActionType::Login; }
  bool throws = false;

 protected:
  void DoAction() override {
    if (throws) throw std::runtime_error("no credentials");
  }
};

struct Chain : ::testing::Test {
  std::vector<std::string> log;
  OperationChainMetadata data{OperationChainOriginType::User, "pc", "page"};
  GenericAction::LoaderCallback loader = [this](bool visible, ActionType type) {
    auto origin = ConvertActionToLoaderOrigin(type);
    if (!origin) return;  // such a link leaves the loader alone
    log.push_back(std::string(visible ? "show " : "hide ") + LoaderEvents::ToStringValue(*origin));
  };
  std::shared_ptr<SimpleAction> Simple(ActionType type, const std::string& name) {
    return std::make_shared<SimpleAction>([this, name] { log.push_back(name); }, type, loader, data, 0, nullptr,
                                          nullptr);
  }
};

TEST_F(Chain, LinksRunInOrderEachUnderItsOwnLoaderOrigin) {
  auto first = Simple(ActionType::Next, "next");
  auto states = Simple(ActionType::SetContextualStates, "states");
  auto last = Simple(ActionType::ReturnToApp, "return");
  first->NextAction = states;
  states->NextAction = last;
  first->Start();
  EXPECT_EQ(log, (std::vector<std::string>{"show NavigationNext", "next", "hide NavigationNext", "states",
                                           "show NavigationReturnApp", "return", "hide NavigationReturnApp"}));
  EXPECT_TRUE(last->Finished());
}

TEST_F(Chain, AFailureOrAThrowEndsTheChainWithTheLoaderHidden) {
  for (bool throws : {false, true}) {
    log.clear();
    auto pending = std::make_shared<PendingAction>(loader, data, 0, nullptr, nullptr);
    pending->throws = throws;
    auto after = Simple(ActionType::Next, "after");
    pending->NextAction = after;
    pending->Start();
    if (!throws) {
      EXPECT_EQ(log, (std::vector<std::string>{"show Login"}));
      pending->FinishAction(false);
      pending->FinishAction(true);  // a second answer from a careless host changes nothing
    }
    EXPECT_EQ(log, (std::vector<std::string>{"show Login", "hide Login"})) << throws;
    EXPECT_FALSE(after->Finished());
  }
}

TEST(LoaderOriginTest, LinksAndStateChangesHaveNone) {
  EXPECT_EQ(ConvertActionToLoaderOrigin(ActionType::FbSignIn), LoaderEvents::LoaderOrigin::FacebookLogin);
  EXPECT_EQ(ConvertActionToLoaderOrigin(ActionType::appAction), LoaderEvents::LoaderOrigin::RewardedVideo);
  EXPECT_FALSE(ConvertActionToLoaderOrigin(ActionType::OpenURL));
  EXPECT_FALSE(ConvertActionToLoaderOrigin(ActionType::SetContextualStates));
}

}  // namespace
}  // namespace QUV::Kit::DynamicScreens
