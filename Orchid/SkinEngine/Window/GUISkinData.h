// The container of one built skin (or one item of a skin collection): its skin model and the
// widgets, layout cells, table rows, private fonts and connect-back commands that the element
// handlers hand over, with one capture merging the gestures of every capture source.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"
#include "Orchid/SkinEngine/UIElements/SkinWidgetOpenList.h"
#include "Orchid/SkinEngine/Window/PrivateFonts.h"

#include <unordered_set>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CGUISkinData : public virtual ISkinUI
{
public:
  // The log may be null (collection items). fonts removes the private fonts at Clear; with
  // null the font files are only remembered.
  CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log,
               IPrivateFonts* fonts);
  ~CGUISkinData() override;
  CGUISkinData(CGUISkinData const&) = delete;
  CGUISkinData& operator=(CGUISkinData const&) = delete;

  void AddPrivateFont(char const* path) override;
  // A widget the skin data holds already is kept once, so that it is deleted once.
  void AddWidget(std::unique_ptr<GUI::ICreatableWidget> widget) override;
  void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) override;
  void AddRootCell(Layout::ILayoutCell* cell) override;
  void AddTableRow(Layout::ITableLayoutRow* row) override;
  void AddDisconnectCommand(Core::ICommand* command) override;
  void AddCaptureSource(Core::IConstCapture* source) override;
  void RemoveCaptureSource(Core::IConstCapture* source) override;
  int GetRefreshPriority() const override { return m_refreshPriority; }
  void StoreRefreshPriority(int priority) override { m_refreshPriority = priority; }
  ISkinModel const* GetSkinModel() const override { return &m_skinModel; }
  ISkinModel* GetSkinModel() override { return &m_skinModel; }
  CSkinModel& GetModel() { return m_skinModel; }
  CSkinModel const& GetModel() const { return m_skinModel; }

  // Nested gestures count: begin is notified on the first, end when the last one ends.
  void BeginCapture() override;
  void EndCapture() override;
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endEvents; }
  bool IsCaptured() const override { return m_captureCount > 0; }

  // Disconnects the model, unhooks the root cells and windowless widgets, then runs and deletes
  // the connect-back commands in the order they arrived.
  void Disconnect() override;
  // Drops the capture sources (no end is notified), disconnects, clears the model, destroys
  // everything handed over, then removes the private fonts.
  void Clear();

  std::vector<GUI::ICreatableWidget*> const& GetWidgets() const { return m_widgets; }
  std::vector<GUI::ILightWidget*> const& GetLightWidgets() const { return m_lightWidgets; }
  // Takes every native widget of this skin out of the list, first to last (a collection item
  // removed before its widgets were opened).
  void RemoveWidgetsFromOpenList(ISkinWidgetOpenList& list);

private:
  CSkinModel m_skinModel;
  IPrivateFonts* m_fonts;
  int m_refreshPriority = 0;
  std::vector<GUI::ICreatableWidget*> m_widgets;
  std::vector<GUI::ILightWidget*> m_lightWidgets;
  std::unordered_set<void const*> m_heldWidgets;       // what m_widgets holds
  std::unordered_set<void const*> m_heldLightWidgets;  // what m_lightWidgets holds
  std::vector<Layout::ILayoutCell*> m_rootCells;
  std::vector<Layout::ITableLayoutRow*> m_tableRows;
  std::vector<Core::CCharString> m_privateFonts;
  std::vector<Core::IConstCapture*> m_captureSources;
  std::vector<Core::ICommand*> m_disconnectCommands;
  int m_captureCount = 0;
  mutable Core::CEventProvider m_beginEvents;
  mutable Core::CEventProvider m_endEvents;
  Core::TCommand<CGUISkinData> m_beginHandler;
  Core::TCommand<CGUISkinData> m_endHandler;
};

}  // namespace SkinEngine
}  // namespace Orchid
