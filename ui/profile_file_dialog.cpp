#include "profile_file_dialog.h"

#include "installed_profiles.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The folder Qt keeps the user's own settings in now: Qt can be told one
// (QSettings::setPath) but not asked, so it is read from where a settings
// file would go.
QString UserSettingsFolder()
{
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("QtProject"));
    return QFileInfo(probe.fileName()).absolutePath();
}

} // namespace

QString ChooseProfileFile(QWidget *parent)
{
    QString folder;
    for (const std::string &candidate : ProfileFolders())
        if (QFileInfo(QString::fromStdString(candidate)).isDir()) {
            folder = QString::fromStdString(candidate);
            break;
        }
    // The dialog keeps its history in the user's Qt settings
    // (~/.config/QtProject.conf); for as long as it is open, those go to a
    // folder that goes with it, and then back to where they were.
    QString path;
    const QString userSettings = UserSettingsFolder();
    {
        const QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        {
            QFileDialog dialog(
                parent,
                QCoreApplication::translate("ChooseProfileFile", "Choose a printer's profile"),
                folder,
                QCoreApplication::translate(
                    "ChooseProfileFile", "ICC profiles (*.icc *.icm *.ICC *.ICM);;All files (*)"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setFileMode(QFileDialog::ExistingFile);
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                path = dialog.selectedFiles().constFirst();
        } // it writes its settings as it goes
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
    }
    return path;
}
