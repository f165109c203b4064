// An ordered table of element handlers and their registration with a skin parser for one pass.
// Adding a handler whose name is already in the table replaces the earlier one in its place
// (the later registration wins). The attributes each handler's chain reads are listed at its
// first main-pass registration and shared by the later ones until the table changes; with them
// the main pass tells of attributes no handler of the chain reads and of values not of their
// attribute's kind.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/SkinEngine/Parser/ElementHandler.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Orchid {
namespace SkinEngine {

enum class EReadPass
{
  kPreParse,
  kMain
};

template <class Context>
class TElementHandlerTable
{
public:
  using Handler = TElementHandler<Context>;

  TElementHandlerTable() = default;
  TElementHandlerTable(TElementHandlerTable const&) = delete;
  TElementHandlerTable& operator=(TElementHandlerTable const&) = delete;
  TElementHandlerTable(TElementHandlerTable&& other) noexcept
      : m_handlers(std::move(other.m_handlers)), m_steps(std::move(other.m_steps)),
        m_readNames(std::move(other.m_readNames))
  {
  }
  TElementHandlerTable& operator=(TElementHandlerTable&& other) noexcept
  {
    m_handlers = std::move(other.m_handlers);
    m_steps = std::move(other.m_steps);
    m_readNames = std::move(other.m_readNames);
    return *this;
  }

  void Add(std::unique_ptr<Handler> handler)
  {
    if (!handler)
      return;
    // A handler's steps do not change: they are asked once here, not at every registration.
    const unsigned steps = handler->GetSteps();
    ForgetReadNames();
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
      if (std::strcmp(m_handlers[i]->GetName(), handler->GetName()) == 0) {
        m_handlers[i] = std::move(handler);
        m_steps[i] = steps;
        return;
      }
    }
    m_handlers.push_back(std::move(handler));
    m_steps.push_back(steps);
  }
  template <class H, class... Arguments>
  void Add(Arguments&&... arguments)
  {
    Add(std::unique_ptr<Handler>(new H(std::forward<Arguments>(arguments)...)));
  }

  Handler const* Find(char const* name) const
  {
    if (name == nullptr)
      return nullptr;
    for (std::unique_ptr<Handler> const& entry : m_handlers)
      if (std::strcmp(entry->GetName(), name) == 0)
        return entry.get();
    return nullptr;
  }
  std::size_t GetCount() const { return m_handlers.size(); }
  Handler const& Get(std::size_t index) const { return *m_handlers[index]; }

  // The base chain's attributes, farthest base first, then the handler's own. A chain that
  // names an unknown handler or comes back to itself stops there.
  std::vector<SElementAttribute> GetAllAttributes(Handler const& handler) const
  {
    std::vector<Handler const*> chain{&handler};
    for (Handler const* base = Find(handler.GetBaseName()); base != nullptr; base = Find(base->GetBaseName())) {
      bool seen = false;
      for (Handler const* link : chain)
        seen = seen || link == base;
      if (seen)
        break;
      chain.push_back(base);
    }
    std::vector<SElementAttribute> attributes;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      for (SElementAttribute const& attribute : (*it)->GetAttributes())
        attributes.push_back(attribute);
    return attributes;
  }

  // Told of each attribute of an opening element that its handler does not read (main pass).
  using UnreadAttribute = std::function<void(Context&, char const* element, char const* attribute)>;
  // Told of each attribute whose value is not of its kind (main pass), with why
  // (WrongKindReason).
  using WrongValue = std::function<void(Context&, char const* element, SElementAttribute const& attribute,
                                        char const* value, std::string const& why)>;

  // Registers, in table order, every step of the pass that each handler takes, bound to the
  // context; the parser owns the commands, which must not run once the context is gone.
  void RegisterInto(CSkinParser& parser, Context& context, EReadPass pass, UnreadAttribute unread = nullptr,
                    WrongValue wrong = nullptr) const
  {
    const unsigned open = pass == EReadPass::kPreParse ? kPreParseOpenStep : kOpenStep;
    const unsigned close = pass == EReadPass::kPreParse ? kPreParseCloseStep : kCloseStep;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
      Handler const* entry = m_handlers[i].get();
      const unsigned steps = m_steps[i];
      if (steps & open) {
        ReadNames read;
        if ((unread || wrong) && pass == EReadPass::kMain)
          read = GetReadNames(i);
        parser.SetElementHandler(entry->GetName(),
                                 new COpenCommand(*entry, context, pass, unread, wrong, std::move(read)));
      }
      if (steps & close)
        parser.SetElementCloseHandler(entry->GetName(), new CCloseCommand(*entry, context, pass));
    }
  }

private:
  using ReadNames = std::shared_ptr<std::vector<SElementAttribute> const>;

  // The attributes that the chain of the handler at index reads, each name once (the first
  // naming gives its kind).
  ReadNames GetReadNames(std::size_t index) const
  {
    std::lock_guard<std::mutex> lock(m_readNamesMutex);
    if (m_readNames.size() != m_handlers.size())
      m_readNames.assign(m_handlers.size(), nullptr);
    if (!m_readNames[index]) {
      std::vector<SElementAttribute> all = GetAllAttributes(*m_handlers[index]);
      auto names = std::make_shared<std::vector<SElementAttribute>>();
      // Room for all at once, so that the names the set refers to never move.
      names->reserve(all.size());
      std::unordered_set<std::string_view> seen;
      seen.reserve(all.size());
      for (SElementAttribute& attribute : all) {
        names->push_back(std::move(attribute));
        if (!seen.insert(names->back().name).second)
          names->pop_back();
      }
      m_readNames[index] = std::move(names);
    }
    return m_readNames[index];
  }
  static SElementAttribute const* FindAttribute(std::vector<SElementAttribute> const& list, char const* name)
  {
    for (SElementAttribute const& attribute : list)
      if (attribute.name == name)
        return &attribute;
    return nullptr;
  }
  // A handler added or replaced may change any chain that names it.
  void ForgetReadNames()
  {
    std::lock_guard<std::mutex> lock(m_readNamesMutex);
    m_readNames.clear();
  }

  class COpenCommand : public CSkinParser::OpenCommand
  {
  public:
    COpenCommand(Handler const& handler, Context& context, EReadPass pass, UnreadAttribute unread, WrongValue wrong,
                 ReadNames read)
        : m_handler(handler), m_context(context), m_pass(pass), m_unread(std::move(unread)), m_wrong(std::move(wrong)),
          m_read(std::move(read))
    {
    }
    bool Execute(Containers::IConstNamedAttributes const& attributes) override
    {
      if (m_pass == EReadPass::kPreParse)
        return m_handler.PreParse(m_context, attributes);
      if (m_read) {
        std::unique_ptr<Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
        std::unique_ptr<Containers::IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
        for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next()) {
          SElementAttribute const* read = FindAttribute(*m_read, names->GetValue());
          if (!read) {
            if (m_unread)
              m_unread(m_context, m_handler.GetName(), names->GetValue());
          } else if (m_wrong) {
            const std::string why = WrongKindReason(*read, values->GetValue());
            if (!why.empty())
              m_wrong(m_context, m_handler.GetName(), *read, values->GetValue(), why);
          }
        }
      }
      return m_handler.Open(m_context, attributes);
    }

  private:
    Handler const& m_handler;
    Context& m_context;
    EReadPass m_pass;
    UnreadAttribute m_unread;
    WrongValue m_wrong;
    ReadNames m_read;  // the attributes the handler's chain reads (main pass only)
  };

  class CCloseCommand : public CSkinParser::CloseCommand
  {
  public:
    CCloseCommand(Handler const& handler, Context& context, EReadPass pass)
        : m_handler(handler), m_context(context), m_pass(pass)
    {
    }
    bool Execute() override
    {
      return m_pass == EReadPass::kPreParse ? m_handler.EndPreParse(m_context) : m_handler.Close(m_context);
    }

  private:
    Handler const& m_handler;
    Context& m_context;
    EReadPass m_pass;
  };

  std::vector<std::unique_ptr<Handler>> m_handlers;
  std::vector<unsigned> m_steps;
  // By handler index, filled at registration; empty after a change.
  mutable std::vector<ReadNames> m_readNames;
  mutable std::mutex m_readNamesMutex;
};

}  // namespace SkinEngine
}  // namespace Orchid
