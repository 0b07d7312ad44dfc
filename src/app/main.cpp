// Vastrel: shows the drive list; double-clicking a drive or folder opens it.
#include <QApplication>
#include <QHeaderView>
#include <QTreeView>

#include "listing/searchrecs.h"
#include "main/listingmodel.h"
#include "platform/codepage.h"
#include "platform/filemeta.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vastrel");

  vastrel::TSearchRecs recs;
  recs.Refresh();  // the drive list
  vastrel::ListingModel model(recs);

  QTreeView view;
  view.setWindowTitle("Vastrel");
  view.setRootIsDecorated(false);
  view.setUniformRowHeights(true);
  view.setModel(&model);
  view.header()->resizeSection(0, 220);
  view.resize(723, 457);
  QObject::connect(&view, &QTreeView::activated, [&](const QModelIndex& index) {
    vastrel::TSearchRec rec;
    recs.GetRec(index.row(), rec);
    std::string folder;
    if (recs.FFullPath().empty())
      folder = std::string{rec.Name[0], ':', '\\'};
    else if (rec.Attr & vastrel::platform::faDirectory)
      folder = recs.FFullPath().substr(0, vastrel::platform::LastSeparator(recs.FFullPath()) + 1) + rec.Name + "\\";
    else
      return;
    recs.SetPath(folder + "*.*");
    model.Reset();
  });
  view.show();
  return QApplication::exec();
}
