#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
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

// A text of the program's text catalogue (the one the build was given), by
// its id, read from the catalogue file itself.
inline QString ExpectedText(const char* id) {
  static const QJsonObject texts = [] {
    QFile file(QStringLiteral(ZELMO_TEXT_CATALOGUE));
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", ZELMO_TEXT_CATALOGUE);
    return QJsonDocument::fromJson(file.readAll()).object();
  }();
  if (!texts.contains(QLatin1String(id))) qFatal("no text %s in the catalogue", id);
  return texts.value(QLatin1String(id)).toString();
}

// A catalogue text with {1}, {2}, ... filled in.
inline QString ExpectedText(const char* id, const QStringList& arguments) {
  QString text = ExpectedText(id);
  for (qsizetype n = 0; n < arguments.size(); ++n)
    text.replace(QStringLiteral("{%1}").arg(n + 1), arguments[n]);
  return text;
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

// Why the line at `at` is not wholly in the box's view; empty when it is.
inline QString OutOfView(QTextEdit* box, const QTextCursor& at) {
  const QRect line = box->cursorRect(at);
  if (line.top() >= 0 && line.bottom() < box->viewport()->height()) return {};
  return QStringLiteral("line at %1..%2 in a view %3 high")
      .arg(line.top())
      .arg(line.bottom())
      .arg(box->viewport()->height());
}

}  // namespace zelmo::test
