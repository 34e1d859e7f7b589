// SPDX-License-Identifier: MIT
// Installs the library's translation for the user's language when the
// application starts, so that a host needs no code of its own for a translated
// panel. The catalogs are compiled into the library (session/CMakeLists.txt).
#include <QCoreApplication>
#include <QLocale>
#include <QThread>
#include <QTranslator>

// Registers the catalogs' resource, named by qt_add_translations after the
// target. Its own static initializer registers it too, but a library loaded
// while the application runs calls the startup function from its static
// initializers, possibly before that one; registering twice is harmless.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void register_catalogs()
{
    Q_INIT_RESOURCE(ballrun_session_translations);
}

namespace {

// Whether messages are to be untranslated, as gettext decides on Linux: the
// first of LC_ALL, LC_MESSAGES and LANG that is set names the C locale, or
// none is set. LANGUAGE then counts for nothing, so LANG=C keeps a program
// English whatever LANGUAGE says.
bool messages_untranslated()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty())
            return name == "C" || name == "POSIX" || name.startsWith("C.");
    }
    return true;
#else
    return false;
#endif
}

// Goes through the user's languages in order of preference (LANGUAGE, then
// LC_ALL, LC_MESSAGES or LANG on Linux) and installs the first catalog found.
// English, the panel's own language, and the C locale end the search: nothing
// is installed, even if a later language has a catalog.
void install_panel_translation()
{
    QCoreApplication *application = QCoreApplication::instance();
    // A library loaded while the application runs calls this at once, on the
    // loading thread; the translator belongs on the application's.
    if (QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(application, &install_panel_translation, Qt::QueuedConnection);
        return;
    }
    if (messages_untranslated())
        return;
    register_catalogs();
    for (const QString &name : QLocale::system().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return;
        // Parented to the application: it lives as long as the application does.
        auto *translator = new QTranslator(application);
        if (translator->load(language, QStringLiteral("ballrun"), QStringLiteral("_"),
                             QStringLiteral(":/ballrun/i18n"))) {
            QCoreApplication::installTranslator(translator);
            return;
        }
        delete translator;
    }
}

} // namespace

// Runs when the application object is created, or at once if it already
// exists when the library is loaded (Qt Designer loading the plugin).
Q_COREAPP_STARTUP_FUNCTION(install_panel_translation)
