#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <QTest>

#include <vector>

#include "PortRecorder.hpp"
#include "QtUiPort.hpp"
#include "ScriptedSource.hpp"
#include "program/App.hpp"
#include "shared/ErrorTrap.hpp"
#include "Style.hpp"

namespace zelmo::test {

// The port of the widget tests: a handler that ends on an error the test
// did not plant fails the test.
class RecordingPort : public PortRecorder {
 public:
  ~RecordingPort() override {
    if (caught.Count() != plantedErrors)
      QTest::qFail(("errors the handlers ended on:" + caught.Summary()).c_str(), __FILE__,
                   __LINE__);
  }
};

// A text of the one table of the program's expected texts
// (tests/expected-texts.json), by its key.
inline QString ExpectedText(const char* key) {
  static const QJsonObject texts = [] {
    QFile file(QStringLiteral(ZELMO_EXPECTED_TEXTS));
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", ZELMO_EXPECTED_TEXTS);
    return QJsonDocument::fromJson(file.readAll()).object();
  }();
  return texts.value(QLatin1String(key)).toString();
}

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
