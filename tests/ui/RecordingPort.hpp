#pragma once

#include <QDir>
#include <QStringList>
#include <QWidget>
#include <QTest>

#include <vector>

#include "QtUiPort.hpp"
#include "ScriptedSource.hpp"
#include "program/App.hpp"
#include "shared/ErrorTrap.hpp"
#include "Style.hpp"

namespace zelmo::test {

// The real Qt port, except that message boxes and the beep are recorded
// instead of shown, so no modal box blocks a test. A handler that ends on an
// error fails the test.
class RecordingPort : public ui::QtUiPort {
 public:
  ~RecordingPort() override {
    if (caught.Count() != plantedErrors)
      QTest::qFail(("errors the handlers ended on:" + caught.Summary()).c_str(), __FILE__, __LINE__);
  }
  void Beep() override { ++beeps; }
  void ShowMessage(const Message& m) override {
    RenderAll();
    messages << ui::ToQString(m.Text);
    titles << ui::ToQString(m.Title);
  }
  void EndProgram() override { ++ended; }

  int beeps = 0;
  int ended = 0;
  QStringList messages;
  QStringList titles;
  CaughtErrors caught;
  long plantedErrors = 0;  // errors a test causes on purpose
};

// Saves a picture of a window into $ZELMO_SHOT_DIR, when that is set.
inline void Shoot(QWidget* window, const QString& file) {
  const QString dir = qEnvironmentVariable("ZELMO_SHOT_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  window->grab().save(QDir(dir).filePath(file));
}

// The App on a recording port and a scripted random source.
struct AppSession {
  explicit AppSession(std::vector<double> draws = {}) : random(std::move(draws)) {
    port.Attach(app);
  }
  RecordingPort port;
  ScriptedSource random;
  App app{port, random};
};

}  // namespace zelmo::test
