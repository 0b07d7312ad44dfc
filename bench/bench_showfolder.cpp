// Shows a folder of 100,000 files in the main window (offscreen): the time of ShowFolder
// and the peak resident memory, beside `ls -l` on the same folder in the same run.
//   bench_showfolder [count]
#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "bench_folder.h"
#include "main/application.h"
#include "main/frame.h"

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The window's settings stay in a temporary home, away from the user's.
  const vastrel::bench::BenchFolder home(0);
  setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
  vastrel::VastrelApplication app(argc, argv);
  std::setlocale(LC_ALL, "");
  const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
  const vastrel::bench::BenchFolder folder(count);
  const std::string path = folder.DosPattern();

  vastrel::TFrameForm frame;
  frame.show();
  QCoreApplication::processEvents();
  const double before = vastrel::bench::PeakResidentMb();
  const double show = vastrel::bench::BestOf(5, [&] {
    frame.ShowFolder("");  // away and back: each run reads the folder anew
    frame.ShowFolder(path);
    QCoreApplication::processEvents();  // the view lays out and paints the visible rows
  });
  const double peak = vastrel::bench::PeakResidentMb();
  const double ls = vastrel::bench::LsLongMillis(folder.path(), 5);
  std::printf("entries shown: %d\n", frame.Recs().Count());
  std::printf("ShowFolder (read, sort, fill, select, paint): %8.1f ms\n", show);
  std::printf("ls -l:                                        %8.1f ms\n", ls);
  std::printf("ratio: %.2fx ls -l (goal: at most 1.0x)\n", show / ls);
  std::printf("peak resident memory: %.1f MB (%.1f MB before the first show; goal: at most 150 MB)\n", peak, before);
  frame.hide();
  return 0;
}
