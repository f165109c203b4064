/*
 * Binds the many-ended links of a MODEL section. The three public functions choose the link class
 * and the object kinds at its ends; one shared template sets the trigger, reads both identifier
 * lists, checks their length, queues a connection for each identifier and applies the enabled
 * switch. The connections themselves are made later, when the factory runs its link queue.
 */
#include "Orchid/SkinEngine/Model/Reader/MultipleLinkConnectors.h"

#include "Orchid/CoreUtilities/StringTokenizer.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// Counts separators plus one, so "a;b;c" gives 3. Empty text gives 1 and "a;;b" gives 3: this is a
// limit check on the written list, not a count of valid names.
int CountItems(Core::CCharString const& list)
{
  int count = 1;
  for (char const* c = list.CStr(); *c; ++c)
    count += *c == ';' ? 1 : 0;
  return count;
}

// The factory owns the queued commands but they keep a bare pointer to link, so the link must
// still exist when LinkObjects runs them.
template <class Link, class Target, class Member>
void QueueItems(CSkinModelFactory& factory, Link& link, Member member, Core::CCharString const& list)
{
  CoreUtilities::CStringTokenizer items(list);
  for (items.Reset(); !items.IsDone(); items.Next())
    factory.QueueLinkCommand(
        new TConnectCommand<Link, Target>(factory.GetObjectsDictionary(), &link, member, items.GetPiece().CStr()));
}

template <class Link, class Source, class Target>
bool ConnectMultipleLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, Link& link)
{
  link.SetTriggerOnModify(AttributeEquals(attributes, "trigger_condition", "modify"));
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, factory, from, to))
    return false;
  // Both lists are measured before either is queued, so a refusal never leaves half a link
  // pending. 4096 items pass, 4097 do not.
  if (CountItems(from) > kMaxLinkListItems || CountItems(to) > kMaxLinkListItems) {
    Core::CCharString message(factory.GetCurrentElementName());
    message.AppendString(": too many identifiers in the link list.");
    factory.Log(CSkinModelFactory::kError, message.CStr());
    return false;
  }
  QueueItems<Link, Source>(factory, link, &Link::AddSource, from);
  QueueItems<Link, Target>(factory, link, &Link::AddTarget, to);
  return ParseEnabledAttribute(link, factory, attributes, "");
}

}  // namespace

bool ConnectMultipleParamLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                              DataModel::Objects::CMultipleCaptureParamLink& link)
{
  return ConnectMultipleLink<DataModel::Objects::CMultipleCaptureParamLink, ConstParamObject, ParamObject>(
      factory, attributes, link);
}

bool ConnectMultipleCurveLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                              DataModel::Objects::CMultipleCaptureCurveLink& link)
{
  return ConnectMultipleLink<DataModel::Objects::CMultipleCaptureCurveLink, ConstCurveObject, CurveObject>(
      factory, attributes, link);
}

bool ConnectMultipleStringLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                               DataModel::Objects::CMultipleCaptureStringLink& link)
{
  return ConnectMultipleLink<DataModel::Objects::CMultipleCaptureStringLink, ConstStringObject, StringObject>(
      factory, attributes, link);
}

}  // namespace SkinEngine
}  // namespace Orchid
