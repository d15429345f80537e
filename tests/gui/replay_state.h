#pragma once

// The window's state against qvx7-run's: the instrument's records through the
// state table both share, and the window's controls against qvx7-run's panel.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSlider>
#include <QStringList>

#include "host/powercycle.h"
#include "host/qt/pcmain.h"
#include "host/state_fields.h"

// The fields of the state that follow the clock or the number of passes
// rather than what the user did: the timers run on the wall clock in the
// window and on the virtual clock in qvx7-run, and the window runs passes as
// fast as it can. The panel is compared control by control.
inline const QStringList TimingFields = {
    "UiState.FlashPhase",        "UiState.MagCheckCountdown",       "UiState.SecondTick",
    "Readings.RpmHistory",       "Readings.RpmHistoryCount",        "Readings.RpmHistoryIndex",
    "SimulatedInputs.RpmPulseInput", "SimulatedInputs.RpmLatchedPulses", "Timer1FlashCounter",
    "Timer1SlowCounter",         "Panel",
};

inline QJsonObject WindowState()
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(StateAsJson().dump())).object();
}

// "NAME: window X, replay Y" for every field that matters where the two differ.
inline QStringList Differences(const QJsonObject &window, const QJsonObject &replay)
{
    QStringList differences;
    const auto compare = [&](const QString &name, const QJsonValue &ours, const QJsonValue &theirs) {
        if (!TimingFields.contains(name) && ours != theirs) {
            differences << QString("%1: window %2, replay %3")
                               .arg(name, QJsonDocument(QJsonArray{ours}).toJson(QJsonDocument::Compact),
                                    QJsonDocument(QJsonArray{theirs}).toJson(QJsonDocument::Compact));
        }
    };
    for (auto group = window.begin(); group != window.end(); ++group) {
        if (TimingFields.contains(group.key())) {
            continue;
        }
        if (!group->isObject()) {
            compare(group.key(), *group, replay[group.key()]);
            continue;
        }
        const QJsonObject fields = group->toObject();
        const QJsonObject theirs = replay[group.key()].toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            compare(group.key() + "." + field.key(), *field, theirs[field.key()]);
        }
    }
    return differences;
}

// The same for the controls, against qvx7-run's panel.
inline QStringList PanelDifferences(const TForm1 &form, const QJsonObject &panel)
{
    const std::pair<const char *, QJsonValue> controls[] = {
        {"On", InstrumentOn()},
        {"TrackBar1", form.TrackBar1->value()},
        {"TrackBar2", form.TrackBar2->value()},
        {"TrackBar3", form.TrackBar3->value()},
        {"CheckBox2", form.CheckBox2->isChecked()},
        {"CheckBox3", form.CheckBox3->isChecked()},
        {"Label13", form.Label13->text().toInt()},
        {"Label3", form.Label3->text().toInt()},
        {"Label5", form.Label5->text().toInt()},
    };
    QStringList differences;
    for (const auto &[name, value] : controls) {
        if (panel[name] != value) {
            differences << QString("Panel.%1: window %2, replay %3")
                               .arg(name, value.toVariant().toString(), panel[name].toVariant().toString());
        }
    }
    return differences;
}

// Replays a recorded scenario with qvx7-run and returns the state it ends
// in; `failure` says why there is none.
inline QJsonObject Replay(const QString &path, QString &failure)
{
    QFile scenario(path);
    if (!scenario.open(QIODevice::Append) || scenario.write("state state.json\n") < 0) {
        failure = path + " cannot be appended to";
        return {};
    }
    scenario.close();
    QProcess replay;
    replay.setWorkingDirectory(QFileInfo(path).path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QVX7_SERVICE_CODE");
    replay.setProcessEnvironment(environment);
    replay.start(QVX7_RUN, {path});
    if (!replay.waitForFinished(60000) || replay.exitStatus() != QProcess::NormalExit || replay.exitCode() != 0) {
        failure = "qvx7-run failed: " + QString::fromUtf8(replay.readAllStandardError());
        return {};
    }
    QFile state(QFileInfo(path).dir().filePath("state.json"));
    if (!state.open(QIODevice::ReadOnly)) {
        failure = "qvx7-run wrote no state";
        return {};
    }
    return QJsonDocument::fromJson(state.readAll()).object();
}

inline QStringList ReplayDifferences(const TForm1 &form, const QJsonObject &replayed)
{
    return Differences(WindowState(), replayed) + PanelDifferences(form, replayed["Panel"].toObject());
}

