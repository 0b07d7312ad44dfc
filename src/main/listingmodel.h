// The listing as a table model for a list view: one row per record, the columns "File Name",
// "Size", "Attribute" and "Last Write Time". Rows are produced on demand, so a folder of
// 100,000 entries costs no widget per row.
#pragma once

#include <QAbstractTableModel>

#include "listing/searchrecs.h"

namespace vastrel {

class ListingModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ListingModel(const TSearchRecs& recs, QObject* parent = nullptr);

  // Call after the records changed (re-read, re-sorted).
  void Reset();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const TSearchRecs& recs_;
};

}  // namespace vastrel
