// The results with which an audit window closes; the main window acts on 1 (OK) only.
#pragma once

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
