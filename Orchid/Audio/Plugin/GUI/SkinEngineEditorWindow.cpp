#include "Orchid/Audio/Plugin/GUI/SkinEngineEditorWindow.h"

#include "Orchid/Serialization/MemDataObject.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

// The skin window's persisted form ("version" 2, the object "state"), detached from the window.
class CSkinStateCopy : public virtual Serialization::ISerializable
{
public:
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    stream.WriteInt("version", 2);
    return stream.WriteObject("state", state);
  }
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    if (!stream.ReadObject("state", state))
      state.Clear();
    return true;
  }
  SkinEngine::CSkinModel::CState state;
};

}  // namespace

CSkinEngineEditorWindow::CSkinEngineEditorWindow()
{
  m_window.GetSkinData().GetEndCaptureEvents()->AddListener(&m_gestureEnd);
  m_window.GetUserStateChangedEvents().AddListener(&m_userStateChanged);
}

CSkinEngineEditorWindow::~CSkinEngineEditorWindow()
{
  m_window.GetUserStateChangedEvents().RemoveListener(&m_userStateChanged);
  m_window.GetSkinData().GetEndCaptureEvents()->RemoveListener(&m_gestureEnd);
  m_window.DestroyNativeWindow();
}

std::unique_ptr<IEditorSkinWindow> CSkinEngineEditorWindow::Make()
{
  return std::make_unique<CSkinEngineEditorWindow>();
}

SkinEngine::ISkinModelExposure* CSkinEngineEditorWindow::PreParseSkinFile(char const* path)
{
  m_guiThread.BindToCurrentThread();
  std::unique_ptr<Containers::IConstValueIterator<char const*>> names(m_variables.CreateNamesIterator());
  std::unique_ptr<Containers::IConstValueIterator<char const*>> values(m_variables.CreateValuesIterator());
  for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
    m_window.SetSkinVariable(names->GetValue(), values->GetValue());
  return m_window.PreParseSkinFile(path);
}

bool CSkinEngineEditorWindow::IsCaptured() const
{
  return const_cast<SkinEngine::CGUISkinWindow&>(m_window).GetSkinData().IsCaptured();
}

std::unique_ptr<Serialization::ISerializable> CSkinEngineEditorWindow::NewStateCopy() const
{
  return std::make_unique<CSkinStateCopy>();
}

void CSkinEngineEditorWindow::CopyStateTo(Serialization::ISerializable& copy)
{
  Serialization::CMemDataObject written;
  m_window.SerializeTo(written);
  copy.DeSerializeFrom(written);
}

void CSkinEngineEditorWindow::ApplyState(Serialization::ISerializable const& copy)
{
  Serialization::CMemDataObject written;
  copy.SerializeTo(written);
  m_window.DeSerializeFrom(written);
}

void CSkinEngineEditorWindow::OnModelEndChange()
{
  // Changes the host or a state makes arrive outside the skin's gestures, often on another
  // thread, and are not edits.
  if (m_guiThread.IsBoundToCurrent() && IsCaptured())
    m_changedDuringGesture = true;
}

void CSkinEngineEditorWindow::OnGestureEnd()
{
  if (!m_changedDuringGesture)
    return;
  m_changedDuringGesture = false;
  Commit();
}

void CSkinEngineEditorWindow::Commit()
{
  // One step per gesture, however many of the window's events tell of it. The step is taken
  // after the listeners marked the preset changed, so that undoing back to it shows the mark.
  m_changedDuringGesture = false;
  m_editCommittedEvents.Notify();
  if (m_history)
    m_history->RecordState();
}

IEditorSkinWindow::SSkinDescription CSkinEngineEditorWindow::GetSkinDescription() const
{
  SSkinDescription description;
  description.name = m_window.GetSkinName();
  description.author = m_window.GetSkinAuthor();
  description.comment = m_window.GetSkinComment();
  description.engineVersion = m_window.GetEngineVersion();
  return description;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
