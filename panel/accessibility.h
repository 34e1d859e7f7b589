// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QWidget;

// Makes assistive technologies see each panel as a named group whose buttons
// and options report the panel's access keys, and each chart as a chart that
// describes what it shows. Called by every panel and chart; acts once per
// application.
void install_panel_accessible_once();

// The accessible interface of a RunwatchChart (runwatchchart.cpp).
QAccessibleInterface *chart_accessible(QWidget *chart);
