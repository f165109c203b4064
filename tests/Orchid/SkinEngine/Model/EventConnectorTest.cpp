/*
 * Checks that a connector registers a command with an event provider, that the command then runs
 * at each change of a parameter, and that disconnecting ends this. The connector is tested on its
 * own and as an object handed over to a skin model, which disconnects it along with itself. A
 * counting command is the listener, so the tests compare its count before and after a change.
 */
#include "Orchid/SkinEngine/Model/EventConnector.h"

#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using SkinModelTest::CCountingCommand;
using SkinModelTest::CTestParam;

TEST(EventConnectorTest, RunsTheCommandAtEveryChangeUntilDisconnected)
{
  CTestParam param;
  CCountingCommand script;
  CEventConnector connector(param.GetValueChangedEvents(), &script);
  EXPECT_TRUE(connector.IsConnected());

  param.SetValue(1.0);
  param.SetValue(-1.0);
  EXPECT_EQ(2, script.count);

  connector.Disconnect();
  connector.Disconnect();  // a second call must not unregister again
  EXPECT_FALSE(connector.IsConnected());
  param.SetValue(2.0);
  EXPECT_EQ(2, script.count);
}

TEST(EventConnectorTest, MissingProviderOrCommandConnectsNothing)
{
  CTestParam param;
  CCountingCommand script;
  CEventConnector noCommand(param.GetValueChangedEvents(), nullptr);
  CEventConnector noProvider(nullptr, &script);
  EXPECT_FALSE(noCommand.IsConnected());
  EXPECT_FALSE(noProvider.IsConnected());
  param.SetValue(3.0);  // would crash if a null listener had been registered
  noCommand.Disconnect();
  noProvider.Disconnect();
  EXPECT_EQ(0, script.count);
}

TEST(EventConnectorTest, DisconnectingTheModelStopsTheScript)
{
  CTestParam param;
  CCountingCommand script;
  {
    // The parameter and the command are declared outside this block, so they outlive both the
    // model and the connector that points at them.
    CSkinModel model(nullptr, nullptr, nullptr);
    ASSERT_TRUE(model.AddParam("gain", &param, 1, 0));
    model.AddDisconnectable(new CEventConnector(param.GetValueChangedEvents(), &script), 1);
    param.SetValue(4.0);
    EXPECT_EQ(1, script.count);
    model.Disconnect();
    param.SetValue(5.0);
    EXPECT_EQ(1, script.count);
  }
  // The model deleted the connector; the command and the parameter are still usable.
  param.SetValue(6.0);
  EXPECT_EQ(1, script.count);
}
