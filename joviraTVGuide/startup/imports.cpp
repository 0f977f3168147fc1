// The host and sibling names the module binds at import, in the order of the
// import statements; the first one that cannot be imported ends the import.
#include "pyglue.h"
#include "subsystems.h"

namespace jtv::startup {

// Fills the module namespace that the rest of the startup code reads through G() at the moment of
// use, so it has to run before the steps that look these names up. An import that throws leaves
// through this function: names from earlier calls stay bound, later ones are not reached.
void import_host_names() {
    const std::string pkg = package_name();
    // tr() looks up `_` when called, so this binding must exist before define_date_fields
    // translates its date format.
    import_names(pkg, {"_"});
    import_names("Screens.Screen", {"Screen"});
    import_names("Screens.ChannelSelection", {"BouquetSelector"});
    import_names("Screens.ChoiceBox", {"ChoiceBox"});
    import_names("Screens.EpgSelection", {"EPGSelection"});
    import_names("Screens.EventView", {"EventViewBase"});
    import_names("Screens.HelpMenu", {"HelpableScreen"});
    import_names("Screens.MessageBox", {"MessageBox"});
    import_names("Screens.TimeDateInput", {"TimeDateInput"});
    import_names("Screens.TimerEdit", {"TimerSanityConflict"});
    import_names("Screens.TimerEntry", {"TimerEntry"});
    import_names("Components.ActionMap", {"ActionMap", "HelpableActionMap"});
    import_names("Components.Button", {"Button"});
    // define_settings builds the settings section from these classes, and define_date_fields its
    // two date fields.
    import_names("Components.config",
                 {"config", "ConfigClock", "ConfigDateTime", "ConfigSubsection", "ConfigYesNo"});
    import_names("Components.EpgList", {"Rect", "EPGList", "EPG_TYPE_MULTI"});
    import_names("Components.GUIComponent", {"GUIComponent"});
    import_names("Components.HTMLComponent", {"HTMLComponent"});
    import_names("Components.Label", {"Label"});
    import_names("Components.Pixmap", {"Pixmap"});
    import_names("Components.MultiContent",
                 {"MultiContentEntryText", "MultiContentEntryPixmapAlphaTest",
                  "MultiContentEntryPixmapAlphaBlend"});
    import_names("Components.Sources.Event", {"Event"});
    import_names("Tools.Directories", {"resolveFilename", "SCOPE_PLUGINS", "fileExists"});
    import_names("Tools.LoadPixmap", {"LoadPixmap"});
    import_names("Tools", {"Notifications"});
    // The prefix makes this a sibling module: for a package named "a.b" it imports
    // "a.b.EPGSearch".
    import_names(pkg + ".EPGSearch",
                 {"EPGSearch", "rutapiconS", "isInTimer", "getgenero", "getcolorgenero"});
    import_names("RecordTimer", {"RecordTimerEntry", "parseEvent", "AFTEREVENT"});
    // Binds the class, not the module of the same name; getBouquetServices calls it on each
    // service it keeps.
    import_names("ServiceReference", {"ServiceReference"});
    import_names("enigma",
                 {"eEPGCache", "eListbox", "ePicLoad", "eSize", "ePoint", "gFont",
                  "eListboxPythonMultiContent", "RT_HALIGN_LEFT", "RT_HALIGN_CENTER",
                  "RT_VALIGN_CENTER", "eRect", "eTimer", "eServiceCenter", "eServiceReference",
                  "getBestPlayableServiceReference"});
    import_names("skin", {"loadSkin"});
    // `time` here is the function, which define_date_fields calls as G("time")().
    import_names("time", {"localtime", "time", "strftime", "mktime", "strptime"});
    // load_skin calls esHD to choose the skin file, and resizaLista calls fhd for its layout
    // values.
    import_names("Plugins.Extensions.quormMenu.plugin", {"esHD", "fhd", "fontHD"});
    import_names(pkg + ".EPGSimple", {"zebEPGSelection"});
}

void import_event_view_select() { import_names("Screens.EventView", {"EventViewEPGSelect"}); }

} // namespace jtv::startup
