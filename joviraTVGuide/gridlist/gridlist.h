// Private to the grid list: how its pieces hand their methods to the class body,
// and the few helpers the hot paths share.
#pragma once

#include "pyglue.h"

#include <map>
#include <string>
#include <utility>

namespace jtv::gridlist {

// Each piece adds its method objects by name; the class body takes them in its
// own order (zebepglist.cpp), so that order lives in one place.
using Methods = std::map<std::string, py::object>;

void shell_methods(Methods &m);     // constructor, skin and widget hooks, fonts, rectangles
void fill_methods(Methods &m);      // EPG query, row grouping, time window
void selection_methods(Methods &m); // selection movement and its announcements
void current_methods(Methods &m);   // the selected event and service
void geometry_methods(Methods &m);  // event boxes, record marks, pixmap getters
void rowbuilder_methods(Methods &m);
void lookup_methods(Methods &m);    // rows by service reference

// ---- own methods, called directly when self still has them -------------------
//
// The row builder and the selection code call a handful of the list's own
// methods many times per paint. Going through self keeps overrides working;
// when the attribute found on self is still this class's method bound to self,
// its C++ body is run directly and the call machinery is skipped.
enum class Own { Helper, RecRed, NowS, BackS, BackS2, RecS, Picons, PiconsSelect, Getmejor, Count };

// Remembers the function object registered for `which` (kept for the process).
void register_own(Own which, const py::object &method);
// True when `bound` is self's attribute and still the registered method bound to self.
bool is_own(Own which, py::handle bound, py::handle self);

// ---- bodies shared between the pieces ----------------------------------------

// The box of an event inside the event column: (xpos, ewidth), with Python's
// arithmetic (exact integers, floor division).
std::pair<Int, Int> entry_pos_width(const Int &stime, const Int &duration, const Int &start,
                                    const Int &end, const Int &width);
// The record mark of one event ("record", "pre", "post", "nichts").
py::object rec_red(py::handle self, py::handle refstr, py::handle beginTime, py::handle duration,
                   py::handle eventId);
// The alternatives-group resolution: never raises.
py::object mejor(py::handle laref);

// self.calcEntryPosAndWidthHelper(...) as a pair: entry_pos_width directly while
// the helper found on self is still ours, else the override's answer unpacked.
std::pair<py::object, py::object> call_helper(py::handle self, py::handle stime,
                                              py::handle duration, py::handle start,
                                              py::handle end, py::handle width);

// fn(laref) for fn = self.getmejor fetched by the caller: mejor directly while fn
// is still ours bound to self.
py::object call_getmejor(py::handle self, py::handle fn, py::handle laref);

// Unpacks an answer that must be exactly a pair, with the interpreter's errors.
std::pair<py::object, py::object> unpack2(py::handle o);

// An attribute as a plain object (accessors take no arithmetic).
inline py::object get(py::handle o, py::handle name) { return o.attr(name); }

// The window start: time_base + offs * time_epoch * 60, with the interpreter's arithmetic.
py::object window_start(py::handle self);

} // namespace jtv::gridlist
