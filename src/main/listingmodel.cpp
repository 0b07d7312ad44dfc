#include "main/listingmodel.h"

#include "listing/filehelpers.h"
#include "listing/rowtexts.h"
#include "platform/codepage.h"
#include "platform/filemeta.h"

namespace vastrel {
namespace {

QString Shown(const std::string& text) { return QString::fromStdString(platform::ToUtf8(text)); }

}  // namespace

ListingModel::ListingModel(const TSearchRecs& recs, QObject* parent) : QAbstractTableModel(parent), recs_(recs) {}

void ListingModel::Reset() {
  beginResetModel();
  endResetModel();
}

int ListingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : recs_.Count(); }

int ListingModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= recs_.Count()) return {};
  TSearchRec rec;
  recs_.GetRec(index.row(), rec);
  const bool driveList = recs_.FFullPath().empty();
  const bool noSize = driveList ? false : (rec.Attr & (platform::faDirectory | platform::faVolumeID)) != 0;
  switch (index.column()) {
    case 0: return Shown(rec.Name);
    case 1: return Shown(driveList ? DriveSizeText(rec.Size) : noSize ? " " : FileSizeText(RecSize64(rec)));
    case 2: return Shown(driveList ? " " : AttributeText(static_cast<std::uint32_t>(rec.Attr)));
    case 3: return Shown(driveList ? " " : LastWriteText(rec));
  }
  return {};
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const titles[] = {"File Name", "Size", "Attribute", "Last Write Time"};
  return section >= 0 && section < 4 ? QString::fromLatin1(titles[section]) : QVariant();
}

}  // namespace vastrel
