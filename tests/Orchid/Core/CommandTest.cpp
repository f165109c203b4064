/*
 * Checks command objects that bind an object to a member function and run it through Execute, with
 * and without an argument or a return value, and the functions that create them on the heap. A
 * created command can also be registered with a CEventProvider, but the test that received it
 * still has to delete it.
 */
#include "Orchid/Core/EventProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orchid::Core;

namespace {

class IBase
{
public:
  virtual ~IBase() = default;
  virtual void Touch() = 0;
};

class CMiddle : public virtual IBase
{
public:
  void Touch() override { ++touched; }
  void SetFlag(bool value) { flag = value; }
  void SetName(std::string const& value) { name = value; }
  void Show(char const* text) const { shown = text; }
  bool IsEven() { return touched % 2 == 0; }
  bool Handles(int code) { return code == 7; }

  int touched = 0;
  bool flag = false;
  std::string name;
  // Mutable, so that the const member Show can record its text.
  mutable std::string shown;
};

// Reaches CMiddle's members through a virtual base, so member pointers need their full form.
class CDerived : public virtual IBase, public CMiddle
{
public:
  int padding = 0;
};

TEST(Command, MemberCommandsCallTheirMember)
{
  CDerived object;
  TCommand<CMiddle> touch(&object, &CMiddle::Touch);
  touch.Execute();
  touch.Execute();
  EXPECT_EQ(object.touched, 2);

  // The pointer to IBase::Touch still dispatches virtually to the override in CMiddle, so touched
  // goes from 2 to 3, and IsEven returns false below.
  TCommand<IBase> viaInterface(&object, &IBase::Touch);
  viaInterface.Execute();
  EXPECT_EQ(object.touched, 3);

  TArgCommand<CMiddle, bool> setFlag(&object, &CMiddle::SetFlag);
  setFlag.Execute(true);
  EXPECT_TRUE(object.flag);

  TConstArgCommand<CMiddle, char const*> show(&object, &CMiddle::Show);
  show.Execute("shown");
  EXPECT_EQ(object.shown, "shown");

  TReturnCommand<CMiddle, bool> isEven(&object, &CMiddle::IsEven);
  EXPECT_FALSE(isEven.Execute());

  TArgReturnCommand<CMiddle, bool, int> handles(&object, &CMiddle::Handles);
  EXPECT_TRUE(handles.Execute(7));
  EXPECT_FALSE(handles.Execute(8));
}

TEST(Command, WrapperRunsWithItsStoredArgument)
{
  CMiddle object;
  std::string name = "first";
  // The argument type is a reference, but the wrapper must store a value, or the assignment on the
  // next line would reach SetName.
  TArgCommandWrapper<TArgCommand<CMiddle, std::string const&>> wrapper(&object, &CMiddle::SetName, name);
  name = "changed later";
  wrapper.Execute();
  EXPECT_EQ(object.name, "first");  // a copy was stored

  // The argument is kept inside the command, so it can run through the plain ICommand interface.
  ICommand* created = NewMemberCommand(&object, &CMiddle::SetFlag, true);
  ASSERT_NE(created, nullptr);
  created->Execute();
  EXPECT_TRUE(object.flag);
  delete created;
}

TEST(Command, CreationFunctionsGivenNullCreateAndRegisterNothing)
{
  CEventProvider provider;
  // The null needs a type, because the templates can't deduce a class from a bare nullptr.
  CDerived* none = nullptr;
  EXPECT_EQ(NewMemberCommand(none, &CMiddle::Touch), nullptr);
  EXPECT_EQ(NewMemberCommand(none, &CMiddle::SetFlag, true), nullptr);
  EXPECT_EQ(NewMemberArgCommand(none, &CMiddle::SetFlag), nullptr);
  EXPECT_EQ(NewMemberReturnCommand(none, &CMiddle::IsEven), nullptr);
  EXPECT_EQ(AddMemberListener(&provider, none, &CMiddle::Touch), nullptr);
  EXPECT_EQ(provider.CountListeners(), 0);
}

TEST(Command, AddMemberListenerRegistersTheNewCommand)
{
  CEventProvider provider;
  CDerived object;
  std::unique_ptr<ICommand> listener(AddMemberListener(&provider, &object, &CMiddle::Touch));
  ASSERT_NE(listener, nullptr);
  provider.Notify();
  EXPECT_EQ(object.touched, 1);
  // The provider keeps a raw pointer, so the command has to leave it before unique_ptr deletes the
  // command.
  provider.RemoveListener(listener.get());
}

}  // namespace
