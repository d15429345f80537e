/*
 * Opens file dialogs that do not block, checks paths before writing, and writes several files as
 * one. A caller picks a path with ChooseFile and hands it, with any companion paths, to
 * WhenMayReplace. Inside the write callback it passes the bytes to SaveAllOrNone, whose returned
 * text, if any, is shown to the user.
 */
#include "host/qt/file_dialogs.h"

#include <memory>
#include <string>

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QWidget>

#include "host/qt/notice.h"
#include "host/safe_file.h"

namespace {

// What stands in the way of writing `path`, as "PATH cannot be written
// (REASON)."; empty if nothing does.
QString Obstacle(const QString &path)
{
    // The path goes to MayBeReplaced in the file system's encoding, and the reason comes back as
    // local 8-bit text.
    std::string error;
    if (MayBeReplaced(QFile::encodeName(path).toStdString(), error)) {
        return {};
    }
    return QString("%1 cannot be written (%2).").arg(path, QString::fromLocal8Bit(error));
}

QString CannotWrite(const QString &path, const QString &reason)
{
    return QString("%1 cannot be written (%2).").arg(path, reason);
}

}  // namespace

void ChooseFile(QWidget &parent, QFileDialog::AcceptMode mode, const QString &caption, const QString &start,
                const QString &filter, std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(&parent, caption, start, filter);
    dialog->setAcceptMode(mode);
    // Any name is taken as typed: the dialog's own checks (a file that is
    // missing, a file to be replaced) would ask in a loop of their own. A
    // missing file is told by what reads it; WhenMayReplace asks the rest.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With parent as the context, the callback is dropped if the parent is destroyed before the
    // dialog answers.
    QObject::connect(dialog, &QFileDialog::fileSelected, &parent, std::move(chosen));
    dialog->open();
}

void WhenMayReplace(QWidget &parent, const QStringList &paths, const QString &unwritten,
                    std::function<void()> write)
{
    QStringList existing;
    for (const QString &path : paths) {
        // The first path that cannot be written ends the check; write is not called, even when the
        // paths before it were fine.
        if (const QString obstacle = Obstacle(path); !obstacle.isEmpty()) {
            ShowNotice(&parent, QMessageBox::Warning, obstacle + unwritten);
            return;
        }
        if (QFileInfo::exists(path)) {
            existing << QFileInfo(path).fileName();
        }
    }
    if (existing.isEmpty()) {
        write();
        return;
    }
    const QString question =
        existing.size() == 1
            ? QString("%1 already exists. Replace it?").arg(existing[0])
            : QString("%1 already exist. Replace them?")
                  .arg(existing.mid(0, existing.size() - 1).join(", ") + " and " + existing.last());
    QMessageBox *box = ShowNotice(&parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    // The box is alive while buttonClicked is emitted, so the captured pointer is usable here;
    // only Yes calls write.
    QObject::connect(box, &QMessageBox::buttonClicked, &parent, [box, write = std::move(write)](QAbstractButton *button) {
        if (box->standardButton(button) == QMessageBox::Yes) {
            write();
        }
    });
}

QString SaveAllOrNone(const std::vector<std::pair<QString, QByteArray>> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const auto &[path, bytes] : files) {
        auto file = std::make_unique<QSaveFile>(path);
        // Each file goes to a temporary file beside its target. A short write or failed flush
        // returns before any commit, and the unique_ptrs discard every uncommitted QSaveFile on
        // return.
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size() || !file->flush()) {
            return CannotWrite(path, file->errorString()) + " Nothing was saved.";  // none was committed
        }
        written.push_back(std::move(file));
    }
    QStringList saved;
    // written matches files index for index, as every file was pushed in order. Commits run in
    // that order, so a failure can name those already in place.
    for (size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->commit()) {
            const QString what = saved.isEmpty() ? " Nothing was saved." : " Saved: " + saved.join(", ") + ".";
            return CannotWrite(files[i].first, written[i]->errorString()) + what;
        }
        saved << files[i].first;
    }
    return {};
}
