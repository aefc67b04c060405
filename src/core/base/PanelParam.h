#pragma once

// The argument of ShowPanel and OpenPanel. It carries nothing; every caller passes none.
class PanelParam {};
