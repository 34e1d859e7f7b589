// SPDX-License-Identifier: MIT
#include "runwatch_designer_plugin.h"

#include "toolbox_icon.h"

#include <ballrun/ballrun_version.h>
#include <ballrun/runwatch.h>

RunwatchDesignerPlugin::RunwatchDesignerPlugin(QObject *parent) : QObject(parent)
{
}

QString RunwatchDesignerPlugin::name() const
{
    // Designer uses this as the class name, so it must match the widget class in domXml().
    return QStringLiteral("Runwatch");
}

QString RunwatchDesignerPlugin::group() const
{
    // The section of Designer's widget box that lists the panel.
    return QStringLiteral("Ballrun");
}

QString RunwatchDesignerPlugin::toolTip() const
{
    return QStringLiteral("Runwatch: runs of consecutive numbers in draws of six out of 1..49");
}

QString RunwatchDesignerPlugin::whatsThis() const
{
    return QStringLiteral("Runwatch " BALLRUN_VERSION_STRING ", from the Ballrun library. A panel that estimates by simulation how likely "
                          "a draw of six distinct numbers out of 1..49 is to contain a run of consecutive numbers "
                          "of each length from 1 to 6, stepping one draw per click or running continuously.");
}

QString RunwatchDesignerPlugin::includeFile() const
{
    // The header that code generated from a form includes to get Runwatch.
    return QStringLiteral("ballrun/runwatch.h");
}

QIcon RunwatchDesignerPlugin::icon() const
{
    return runwatch_toolbox_icon();
}

bool RunwatchDesignerPlugin::isContainer() const
{
    // False, so Designer lets no widgets be dropped inside the panel.
    return false;
}

// The class factory: every call makes an independent panel with its own tallies.
QWidget *RunwatchDesignerPlugin::createWidget(QWidget *parent)
{
    // The parent given by Designer or QUiLoader owns the new panel.
    return new Runwatch(parent);
}

bool RunwatchDesignerPlugin::isInitialized() const
{
    return initialized;
}

void RunwatchDesignerPlugin::initialize(QDesignerFormEditorInterface *)
{
    // The plugin needs no setup from the form editor, so this only records that the call happened.
    initialized = true;
}

// A new Runwatch on a form starts at the panel's design size, as the panel
// itself reports it.
QString RunwatchDesignerPlugin::domXml() const
{
    // A temporary panel is built only to ask its size hint. Its width and height fill %1 and %2,
    // for example 395 and 367.
    const QSize size = Runwatch().sizeHint();
    return QStringLiteral(R"(<ui language="c++" displayname="Runwatch">
 <widget class="Runwatch" name="runwatch">
  <property name="geometry">
   <rect>
    <x>0</x>
    <y>0</y>
    <width>%1</width>
    <height>%2</height>
   </rect>
  </property>
 </widget>
</ui>
)")
        .arg(size.width())
        .arg(size.height());
}
