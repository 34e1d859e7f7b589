// SPDX-License-Identifier: MIT
#pragma once

// Makes assistive technologies see each panel as a named group whose buttons
// and options report the panel's access keys. Called by every panel; acts once.
void install_panel_accessible_once();
