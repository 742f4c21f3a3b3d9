"""The builders of the city's screens: rect transforms, images, texts, buttons and the stretched roots
the HUD and the panels are made of."""


def ui_rect(size, pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=None):
    f = {"sizeDelta": list(size), "anchoredPosition": list(pos), "anchorMin": list(amin), "anchorMax": list(amax or amin)}
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "eng.ui.RectTransform", "fields": f}


def ui_image(color, fill=None, raycast=True, sprite=None, fill_amount=None):
    f = {"color": list(color)}
    if fill is not None:
        f["fillMethod"] = fill
    if fill_amount is not None:
        f["fillAmount"] = fill_amount
    if not raycast:
        f["raycastTarget"] = False
    if sprite:
        f["sprite"] = sprite
    return {"type": "eng.ui.Image", "fields": f}


def ui_text(s, size=24, color=(1, 1, 1, 1), align=4):
    return {"type": "eng.ui.Text", "fields": {"text": s, "fontSize": size, "alignment": align, "raycastTarget": False,
                                              "color": list(color)}}


def node(name, size, pos=(0, 0), amin=(0.5, 0.5), comps=(), children=(), active=None, amax=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = [ui_rect(size, pos, amin, amax)] + list(comps)
    if children:
        o["children"] = list(children)
    return o


def label(text, size, font=24, color=(1, 1, 1, 1), pos=(0, 0), name="Label"):
    return node(name, size, pos, comps=[ui_text(text, font, color)])


def button(name, size, pos, amin, color, text=None, font=24, children=(), group=False, ice=False, active=None,
           sprite=None):
    comps = [ui_image(color, sprite=sprite), {"type": "eng.ui.Button", "fields": {}}]
    if group:
        comps.append({"type": "eng.ui.CanvasGroup", "fields": {}})
    kids = []
    if text is not None:
        kids.append(label(text, size, font))
    if ice:
        # the cooldown shade takes the button's own shape
        kids.append(node("IceFile", size, comps=[ui_image((0, 0, 0, 0.6), fill=3, raycast=False, fill_amount=0,
                                                          sprite=sprite)]))
    kids += list(children)
    return node(name, size, pos, amin, comps, kids, active)


def stretch(name, comps=(), children=(), active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    o["components"] = [ui_rect((0, 0), (0, 0), (0, 0), (1, 1))] + list(comps)
    if children:
        o["children"] = list(children)
    return o


def panel_info(name, kind):
    return {"name": name, "scenceType": 1, "panelType": kind}


def focus_group(first=None, hud=False):
    """Where a panel's focus starts (the path of its main action) and whether it is a HUD in play."""
    f = {}
    if first:
        f["first"] = first
    if hud:
        f["hud"] = True
    return {"type": "eng.ui.FocusGroup", "fields": f}
