"""The grid list's fill, selection and row builder written as plain Python,
for the benchmark only: the same rows, entries and host calls as the native
module, to measure the native module's own work against.

bind(plugin) takes the host names from the plug-in's namespace, so both forms
use the very same objects (and the bench's clock).
"""

# The layout values change with the picon setting (resizaLista): read at use.
LAYOUT = None


NAMES = ("config", "MultiContentEntryText", "MultiContentEntryPixmapAlphaTest",
         "MultiContentEntryPixmapAlphaBlend", "RT_HALIGN_LEFT", "RT_VALIGN_CENTER",
         "rutapiconS", "fileExists", "getcolorgenero", "time", "_", "Rect",
         "eRect", "eServiceReference", "ServiceReference", "getBestPlayableServiceReference")


def bind(plugin):
    global LAYOUT
    LAYOUT = plugin
    g = globals()
    for n in NAMES:
        g[n] = getattr(plugin, n)


def make_class(base):
    """The Python form as a subclass of the native list: the native frame
    (constructor, widget hooks) builds it; every method timed is Python."""

    class PyZebEPGList(base):
        # ---- rows ----------------------------------------------------------------

        def queryEPG(self, list, buildFunc=None):
            if self.epgcache is None:
                return []
            if buildFunc is None:
                return self.epgcache.lookupEvent(list)
            return self.epgcache.lookupEvent(list, buildFunc)

        def getTimeBase(self):
            return self.time_base + self.offs * self.time_epoch * 60

        def fillZebTVGuide(self, services, stime=-1):
            if services is None:
                start = self.time_base + self.offs * self.time_epoch * 60
                epoch = self.time_epoch
                request = ["XRnITBDW"] + [(row[0], 0, start, epoch) for row in self.list]
            else:
                self.cur_event = None
                self.cur_service = None
                self.time_base = int(stime)
                base = self.time_base
                epoch = self.time_epoch
                request = ["XRnITBDW"] + [(s.ref.toString(), 0, base, epoch) for s in services]
            answer = self.queryEPG(request)
            rows = self.list = []
            ref = name = events = None
            opened = False
            for t in answer:
                r = t[0]
                if not opened or r != ref:
                    if opened:
                        rows.append((ref, name, None if events[0][0] is None else events))
                    ref = r
                    name = t[1]
                    events = []
                    opened = True
                events.append((t[2], t[3], t[4], t[5], t[6]))
            if opened:
                rows.append((ref, name, None if events[0][0] is None else events))
            self.l.setList(rows)
            self.findBestEvent()

        # ---- selection -----------------------------------------------------------

        def recalcEntrySize(self):
            size = self.l.getItemSize()
            w, h = size.width(), size.height()
            left = LAYOUT.zeb_left16
            self.service_rect = Rect(0, 0, left, h)
            self.event_rect = Rect(left, 0, w - left, h)

        def calcEntryPosAndWidthHelper(self, stime, duration, start, end, width):
            xpos = (stime - start) * width // (end - start)
            ewidth = (stime + duration - start) * width // (end - start) + 1
            ewidth -= xpos
            if xpos < 0:
                ewidth += xpos
                xpos = 0
            if xpos + ewidth > width:
                ewidth = width - xpos
            return xpos, ewidth

        def calcEntryPosAndWidth(self, event_rect, time_base, time_epoch, ev_start, ev_duration):
            end = time_base + time_epoch * 60
            xpos, width = self.calcEntryPosAndWidthHelper(ev_start, ev_duration, time_base, end,
                                                          event_rect.width())
            return xpos + event_rect.left(), width

        def serviceChanged(self):
            if self.l.getCurrentSelection():
                self.findBestEvent()

        def selectionChanged(self):
            for cb in self.onSelChanged:
                if cb is not None:
                    cb()

        def findBestEvent(self):
            old_service = self.cur_service
            cur_service = self.cur_service = self.l.getCurrentSelection()
            last_time = 0
            start = self.getTimeBase()
            if old_service and self.cur_event is not None:
                last_time = old_service[2][self.cur_event][2]
                if last_time < start:
                    last_time = start
            if cur_service:
                self.cur_event = 0
                events = cur_service[2]
                if events is None or not events:
                    self.cur_event = None
                elif last_time != 0:
                    best = len(events)
                    best_diff = 0
                    idx = 0
                    for ev in events:
                        ev_time = ev[2]
                        if ev_time < start:
                            ev_time = start
                        diff = abs(ev_time - last_time)
                        if best == len(events) or diff < best_diff:
                            best = idx
                            best_diff = diff
                        idx += 1
                    self.cur_event = best
            self.selEntry(0)

        def selEntry(self, dir, visible=True):
            row = self.cur_service
            self.recalcEntrySize()
            valid_event = self.cur_event is not None
            update = True
            if row:
                entries = row[2]
                if dir == 0:
                    update = False
                elif dir == 1:
                    if valid_event and self.cur_event + 1 < len(entries):
                        self.cur_event += 1
                    else:
                        self.offs += 1
                        self.fillZebTVGuide(None)
                        return True
                elif dir == -1:
                    if valid_event and self.cur_event - 1 >= 0:
                        self.cur_event -= 1
                    elif self.offs > 0:
                        self.offs -= 1
                        self.fillZebTVGuide(None)
                        return True
                elif dir == 2:
                    self.offs += 1
                    self.fillZebTVGuide(None)
                    return True
                elif dir == -2:
                    if self.offs > 0:
                        self.offs -= 1
                        self.fillZebTVGuide(None)
                        return True
            l = self.l
            srect = self.service_rect
            l.setSelectionClip(eRect(srect.left(), srect.top(), 0, 0), False)
            if row and valid_event:
                entry = entries[self.cur_event]
                start = self.time_base + self.offs * self.time_epoch * 60
                x = self.calcEntryPosAndWidth(self.event_rect, start, self.time_epoch,
                                              entry[2], entry[3])[0]
                l.setSelectionClip(eRect(x, 0, 0, 0), visible and update)
            else:
                erect = self.event_rect
                l.setSelectionClip(eRect(erect.left(), erect.top(), 0, 0), False)
            self.selectionChanged()
            return False

        # ---- row builder -----------------------------------------------------------

        def getmejor(self, laref):
            answer = laref
            try:
                ref = ServiceReference(eServiceReference(laref)).ref
                if ref.flags & eServiceReference.isGroup:
                    member = getBestPlayableServiceReference(ref, eServiceReference(), True)
                    answer = member.toString()
            except:
                pass
            return answer

        def ZebPiconsdef(self):
            return self.ZebPicons

        def ZebPiconsSelectdef(self):
            return self.ZebPiconsSelect

        def ZebNowSdef(self, refstr, beginTime, duration, eventId):
            return self.ZebNowS

        def ZebBackSdef(self, refstr, beginTime, duration, eventId):
            return self.ZebBackS

        def ZebBackSdef2(self, refstr, beginTime, duration, eventId):
            return self.ZebBackS2

        def ZebRecSdef(self, refstr, beginTime, duration, eventId):
            return self.ZebRecS

        def ZebRecRed(self, refstr, beginTime, duration, eventId):
            clock_type = 0
            endTime = beginTime + duration
            for x in self.timer.timer_list:
                if x.service_ref.ref.toString() != refstr:
                    continue
                if x.eit == eventId:
                    return "record"
                beg, end = x.begin, x.end
                if beginTime > beg and beginTime < end and endTime > end:
                    clock_type |= 1
                elif beginTime < beg and endTime > beg and endTime < end:
                    clock_type |= 2
            if clock_type == 0:
                return "record"
            if clock_type == 1:
                return "pre"
            if clock_type == 2:
                return "post"
            return "nichts"

        def buildEntry(self, service, service_name, events):
            res = [None]
            settings = config.plugins.joviraTVGuide
            flags = RT_HALIGN_LEFT | RT_VALIGN_CENTER
            nfont = 0
            grosorborde = 1
            addpicon = 0
            displayPicon = None
            if settings.show_picons.value:
                grosorborde = 0
                piconHeight = LAYOUT.Zeb16 - 4
                piconWidth = piconHeight * 100 // 60
                pospicon = LAYOUT.zeb_left16 - piconWidth - 2
                picon = rutapiconS(self.getmejor(service))
                nfont = 1
                if fileExists(picon) and "picon_default.png" not in picon:
                    self.picload.setPara((piconWidth, piconHeight, 1, 1, 1, 1, "#000000"))
                    self.picload.startDecode(picon, 0, 0, False)
                    displayPicon = self.picload.getData()
                    addpicon = piconWidth + 6
            refs = self.getmejor(service)
            if not refs:
                refs = service
            curr = self.curr_refzeb
            if curr is not None and curr.toString() == refs:
                name_colour = self.foreColorServiceS
                cell = self.ZebPiconsSelectdef()
            else:
                name_colour = self.foreColorService
                cell = self.ZebPiconsdef()
            r = self.service_rect
            sl, st, sw, sh = r.left(), r.top(), r.width(), r.height()
            res.append(MultiContentEntryText(
                pos=(sl + 1, st - nfont), size=(sw - 1 - addpicon, sh), font=nfont, flags=flags,
                text="  " + service_name, color=name_colour, color_sel=name_colour,
                backcolor=0x002652, backcolor_sel=0x002652, border_width=grosorborde,
                border_color=self.colorBordeService))
            res.append(MultiContentEntryPixmapAlphaBlend(pos=(sl + 2, st), size=(sw - 1, sh),
                                                         png=cell))
            if displayPicon is not None:
                res.append(MultiContentEntryPixmapAlphaTest(
                    pos=(pospicon, 2), size=(piconWidth, piconHeight), png=displayPicon,
                    backcolor=None, backcolor_sel=None))
            r = self.event_rect
            if not events:
                text = "  (" + _("No Information") + ")"
                res.append(MultiContentEntryText(
                    pos=(r.left(), r.top()), size=(r.width(), r.height()), font=1, flags=flags,
                    text=text, color=0x696968, color_sel=self.foreColorSelected,
                    backcolor=0xB7B7C1, backcolor_sel=self.backColorSelected, border_width=1,
                    border_color=self.colorBordeLista))
                return res
            start = self.time_base + self.offs * self.time_epoch * 60
            end = start + self.time_epoch * 60
            left, top, width, height = r.left(), r.top(), r.width(), r.height()
            now = int(time())
            esimpar = True
            title_colour = self.foreColor
            for ev in events:
                colorborde = self.colorBordeLista
                rec = ev[2] and self.timer.isInTimer(ev[0], ev[2], ev[3], service)
                xpos, ewidth = self.calcEntryPosAndWidthHelper(ev[2], ev[3], start, end, width)
                rewidth = ewidth - 1 if ewidth > 1 else ewidth
                if rec and self.ZebRecRed(service, ev[2], ev[3], ev[0]) == "record":
                    colorborde = self.colorBordeListaRec
                    box = self.ZebRecSdef(service, ev[2], ev[3], ev[0])
                    pos, size = (left + xpos, top), (rewidth, height)
                elif ev[2] <= now and ev[2] + ev[3] > now:
                    colorborde = self.colorBordeListaNow
                    title_colour = self.nowForeColor
                    box = self.ZebNowSdef(service, ev[2], ev[3], ev[0])
                    pos, size = (left + xpos, top), (rewidth, height)
                else:
                    if esimpar:
                        box = self.ZebBackSdef(service, ev[2], ev[3], ev[0])
                        title_colour = self.foreColor
                    else:
                        box = self.ZebBackSdef2(service, ev[2], ev[3], ev[0])
                        title_colour = self.foreColor2
                    esimpar = not esimpar
                    anaborde = self.anabordeListaBack
                    pos = (left + xpos + anaborde, top)
                    size = (rewidth - 2 * anaborde, height)
                res.append(MultiContentEntryPixmapAlphaTest(pos=pos, size=size, png=box))
                res.append(MultiContentEntryText(
                    pos=(left + xpos, top), size=(rewidth, height), font=1, flags=flags,
                    text="   " + ev[1], color=title_colour, border_width=1,
                    border_color=colorborde))
                if settings.show_colors.value:
                    try:
                        colour = getcolorgenero(ev[4][0][0], True)
                        if colour:
                            res.append(MultiContentEntryText(
                                pos=(left + xpos + 1, top + 1), size=(rewidth - 2, 3), font=1,
                                flags=flags, text=" ", backcolor=colour, backcolor_sel=colour,
                                border_width=0))
                    except:
                        pass
            return res

    return PyZebEPGList
