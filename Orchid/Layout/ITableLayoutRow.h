// A row of a table layout cell.
#pragma once

namespace Orchid {
namespace Layout {

class ITableLayoutRow
{
public:
  // Asks the table that holds the row to remove (and delete) it.
  virtual void Remove() = 0;
  // Deletes the cells the row owns.
  virtual ~ITableLayoutRow() = default;
};

}  // namespace Layout
}  // namespace Orchid
