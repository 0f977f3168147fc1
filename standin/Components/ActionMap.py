"""Stand-in of the host's action maps: key actions by context, bound while the
screen executes. e2standin.keys dispatches the keymap's actions to them."""


class ActionMap(object):
    def __init__(self, contexts=None, actions=None, prio=0):
        self.contexts = contexts or []
        self.actions = actions or {}
        self.prio = prio
        self.bound = False
        self.enabled = True

    def setEnabled(self, enabled):
        self.enabled = enabled
        self.checkBind()

    def doBind(self):
        if not self.bound:
            from e2standin import keys
            keys.bind(self)
            self.bound = True

    def doUnbind(self):
        if self.bound:
            from e2standin import keys
            keys.unbind(self)
            self.bound = False

    def checkBind(self):
        if self.exec_active and self.enabled:
            self.doBind()
        else:
            self.doUnbind()

    exec_active = False

    def execBegin(self):
        self.exec_active = True
        self.checkBind()

    def execEnd(self):
        self.exec_active = False
        self.checkBind()

    def action(self, context, action):
        if action in self.actions:
            res = self.actions[action]()
            if res is not None:
                return res
            return 1
        return 0

    def destroy(self):
        pass

    def onShow(self):
        pass

    def onHide(self):
        pass


class NumberActionMap(ActionMap):
    def action(self, contexts, action):
        if action in "0123456789" and len(action) == 1 and action in self.actions:
            res = self.actions[action](int(action))
            return 1 if res is None else res
        return ActionMap.action(self, contexts, action)


class HelpableActionMap(ActionMap):
    """Action values may be (callable, help text); each context's actions are
    listed in the parent's helpList."""

    def __init__(self, parent, contexts, actions=None, prio=0, description=None):
        if isinstance(contexts, str):
            contexts = [contexts]
        actions = actions or {}
        self.description = description
        from e2standin import keys
        adict = {}
        for context in contexts:
            # Every action is handled, but the help lists only those that some
            # key raises in that context (the keymaps read so far).
            alist = []
            for (action, funchelp) in actions.items():
                if isinstance(funchelp, tuple):
                    helptext, adict[action] = funchelp[1], funchelp[0]
                else:
                    helptext, adict[action] = None, funchelp
                if keys.has_binding(context, action) and action not in [a for a, _ in alist]:
                    alist.append((action, helptext))
            parent.helpList.append((self, context, alist))
        ActionMap.__init__(self, contexts, adict, prio)


class HelpableNumberActionMap(NumberActionMap, HelpableActionMap):
    def __init__(self, parent, contexts, actions=None, prio=0, description=None):
        HelpableActionMap.__init__(self, parent, contexts, actions, prio, description)
