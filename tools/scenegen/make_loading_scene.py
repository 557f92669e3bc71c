#!/usr/bin/env python3
"""Writes assets/scenes/Loading.json, the game's first scene, from the tables
below: the service managers (kept across scene loads), the loading camera, the
loading screen with its title art, bar, label and update popup, and the
inactive gameplay root with the game manager, the game database, the effect
manager, the follow camera and the HUD laid out for a phone held in landscape.

Run by hand after changing it: python3 tools/scenegen/make_loading_scene.py
The HUD is drawn on a 1280x720 reference canvas matched to the screen's
height, and every group is anchored to its own corner or edge, so it fits any
landscape screen from 16:9 to 20:9.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "scenes", "Loading.json")

# The warm palette shared with the islands' art.
INK = [0.09, 0.11, 0.18, 1]
PANEL = [0.10, 0.13, 0.22, 0.72]
PANEL_SOLID = [0.12, 0.16, 0.27, 0.94]
CREAM = [1.0, 0.97, 0.88, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.80, 0.24, 1]
HEALTH = [0.90, 0.25, 0.24, 1]
MANA = [0.24, 0.55, 0.95, 1]
EXP = [1.0, 0.78, 0.20, 1]
BAR_BACK = [0.05, 0.06, 0.10, 0.85]
ORANGE = [0.98, 0.58, 0.16, 1]
TEAL = [0.15, 0.62, 0.60, 1]
SKY = [0.45, 0.70, 0.92, 1]
CREAM_FRAME = [1.0, 0.95, 0.84, 1]
BROWN = [0.36, 0.22, 0.10, 1]
RARITIES = ["Common", "Uncommon", "Rare", "Legendary"]
# The atlas pictures with borders that stretch (tools/uiart).
SLICED = ("UI/Panel", "UI/Pill", "UI/Frame", "UI/Header", "UI/Button", "UI/Slot")


class Ids:
    def __init__(self):
        self.next = 1

    def take(self):
        value = self.next
        self.next += 1
        return value


ids = Ids()


def ref(thing):
    return {"ref": thing["id"]}


def comp(kind, **fields):
    return {"type": kind, "id": ids.take(), "fields": fields}


def node(name, components=(), children=(), active=True, **extra):
    n = {"id": ids.take(), "name": name, "components": list(components), "children": list(children)}
    if not active:
        n["active"] = False
    n.update(extra)
    return n


def find(n, kind):
    for c in n["components"]:
        if c["type"] == kind:
            return c
    raise KeyError(kind + " on " + n["name"])


def find_component(tree, kind):
    """The first component of that type in the tree, depth first."""
    for c in tree["components"]:
        if c["type"] == kind:
            return c
    for child in tree["children"]:
        try:
            return find_component(child, kind)
        except KeyError:
            pass
    raise KeyError(kind + " under " + tree["name"])


def rect(amin, amax, pivot, pos, size):
    return comp("RectTransform", anchorMin=amin, anchorMax=amax, pivot=pivot,
                anchoredPosition=pos, sizeDelta=size)


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or [0.5, 0.5], pos, size)


def stretch(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-2 * inset, -2 * inset])


def sprite(name):
    return {"asset": name}


def image(color, picture=None, raycast=False, **more):
    fields = {"color": color, "raycastTarget": raycast}
    if picture:
        fields["sprite"] = sprite(picture)
        if picture in SLICED or picture.startswith("UI/RarityFrame"):
            fields["type"] = "Sliced"
    fields.update(more)
    return comp("Image", **fields)


def label(text, size, color=WHITE, align="MiddleCenter", **more):
    fields = {"text": text, "fontSize": size, "color": color, "alignment": align, "wordWrap": False}
    fields.update(more)
    return comp("Label", **fields)


def text_node(name, rect_comp, text, size, color=WHITE, align="MiddleCenter", shadow=False, **more):
    """A label; a fixed one may carry a soft drop copy drawn before it."""
    main = node(name, [rect_comp])
    lab = label(text, size, color, align, **more)
    if shadow:
        # The drop copy is an earlier sibling, so it is drawn first.
        drop = node("Shadow", [rect([0, 0], [1, 1], [0.5, 0.5], [3, -3], [0, 0]),
                               label(text, size, [0, 0, 0, 0.4], align, **more)])
        face = node("Text", [stretch(), lab])
        main["children"] = [drop, face]
    else:
        main["components"].append(lab)
    return main, lab


def button(name, rect_comp, back_color, picture="UI/Circle", glyph=None, glyph_size=None, children=()):
    back = image(back_color, picture, raycast=True)
    btn = comp("Button", targetGraphic=ref(back))
    kids = list(children)
    if glyph:
        gs = glyph_size or [56, 56]
        kids.insert(0, node("Glyph", [at([0.5, 0.5], [0, 0], gs), image(WHITE, glyph)]))
    return node(name, [rect_comp, back, btn], kids), btn


def fixed_text(lab, text_id):
    """Keeps a static label in the current language."""
    return comp("FixedUILoadLanguage", tmpIndex=text_id, tmp=ref(lab))


def caption(name, rect_comp, text_id, size, color=WHITE):
    """A fixed text in the current language over its soft drop copy (both translated)."""
    main, lab = text_node(name, rect_comp, text_id, size, color, shadow=True)
    drop, face = main["children"]
    drop["components"].append(fixed_text(find(drop, "Label"), text_id))
    face["components"].append(fixed_text(lab, text_id))
    return main


def inline_template(path):
    """A template resource copied into the scene with fresh ids."""
    with open(os.path.join(ASSETS, path + ".json")) as f:
        tree = json.load(f)["template"]
    mapping = {}

    def renumber(n):
        if isinstance(n, dict):
            if "id" in n and isinstance(n["id"], int):
                mapping[n["id"]] = ids.take()
            for v in n.values():
                renumber(v)
        elif isinstance(n, list):
            for v in n:
                renumber(v)

    def rewrite(n):
        if isinstance(n, dict):
            out = {}
            for k, v in n.items():
                if k == "id" and isinstance(v, int):
                    out[k] = mapping[v]
                elif k == "ref" and isinstance(v, int) and len(n) == 1:
                    out[k] = mapping[v]
                else:
                    out[k] = rewrite(v)
            return out
        if isinstance(n, list):
            return [rewrite(v) for v in n]
        return n

    renumber(tree)
    tree = rewrite(tree)
    if "id" not in tree:
        tree["id"] = ids.take()
    tree.setdefault("children", [])
    return tree


def canvas(name, order, children, active=True):
    return node(name, [
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
        comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=order, scaleMode="ScaleWithScreenSize",
             referenceResolution=[1280, 720], matchWidthOrHeight=1),
    ], children, active)


def confirm_popup(name, title_id, body_id=None, confirm_id="ok", cancel=True, close=True, compact=False):
    """A yes/no card in the middle of the screen (hidden until shown); a
    compact one is a strip at the top that leaves the game in view."""
    title, title_lab = text_node("Title", at([0.5, 1], [0, -40], [520, 44]), title_id or "", 30, GOLD)
    body, body_lab = text_node("Content", rect([0, 0], [1, 1], [0.5, 0.5], [0, 6], [-60, -150]), "", 24, CREAM,
                               wordWrap=True)
    body_lab["fields"]["wordWrap"] = True
    # A fixed body text has its own label: Show writes its content (empty for
    # the no-internet and no-video popups) into the content label, which would
    # otherwise clear the text on every show after the first.
    message = None
    if body_id:
        message, message_lab = text_node("Message", rect([0, 0], [1, 1], [0.5, 0.5], [0, 6], [-60, -150]), body_id,
                                         24, CREAM, wordWrap=True)
        message["components"].append(fixed_text(message_lab, body_id))
    yes, yes_btn = button("Confirm", at([0.5, 0], [-100 if cancel else 0, 52], [180, 60]), TEAL, "UI/Pill")
    yes_text, yes_lab = text_node("Text", stretch(), confirm_id, 24, WHITE, shadow=False)
    yes["children"].append(yes_text)
    frame_children = [title] + ([message] if message else []) + [body, yes]
    cancel_btn = close_btn = None
    if cancel:
        no, cancel_btn = button("Cancel", at([0.5, 0], [100, 52], [180, 60]), [0.55, 0.22, 0.22, 1], "UI/Pill")
        no_text, no_lab = text_node("Text", stretch(), "cancel", 24, WHITE, shadow=False)
        no["children"].append(no_text)
        no_text["components"].append(fixed_text(no_lab, "cancel"))
        frame_children.append(no)
    if close:
        x, close_btn = button("Close", at([1, 1], [-12, -12], [48, 48], [1, 1]), [0.55, 0.22, 0.22, 1])
        xt, _ = text_node("X", stretch(), "x", 26, WHITE, shadow=False)
        x["children"].append(xt)
        frame_children.append(x)
    if title_id:
        title["components"].append(fixed_text(title_lab, title_id))
    yes_text["components"].append(fixed_text(yes_lab, confirm_id))
    if compact:
        frame = node("Frame", [at([0.5, 1], [0, -150], [600, 124], [0.5, 1]), image(PANEL_SOLID, "UI/Panel")],
                     frame_children)
    else:
        frame = node("Frame", [at([0.5, 0.5], [0, 0], [620, 320]), image(PANEL_SOLID, "UI/Panel")], frame_children)
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.45], raycast=True)])
    fields = {"frame": ref(frame), "confirmBtn": ref(yes_btn),
              "contentTxt": ref(body_lab)}
    if cancel_btn:
        fields["cancelBtn"] = ref(cancel_btn)
    if close_btn:
        fields["closeBtn"] = ref(close_btn)
    popup = comp("UIConfirmPopup", **fields)
    if compact:
        title["components"][0] = at([0.5, 1], [0, -24], [520, 36])
        body["components"][0] = at([0.5, 1], [0, -56], [560, 30])
        if message:
            message["components"][0] = at([0.5, 1], [0, -56], [560, 30])
        yes["components"][0] = at([0.5, 0], [0, 30], [150, 44])
    root = node(name, [stretch(), popup], [frame] if compact else [shade, frame], active=False)
    return root, popup


# ---------------------------------------------------------------- services

def services():
    no_net, no_net_popup = confirm_popup("NoInternetPopup", "connection", "connection_content_1", "ok",
                                         cancel=False, close=True, compact=True)
    popups = canvas("ServicePopups", 50, [no_net])
    clock = node("WorldTimeAPI", [comp("WorldTimeAPI", noInternetPopup=ref(no_net_popup), checkInterval=3,
                                       API_URL="https://worldtimeapi.org/api/ip")])
    keep = lambda n: (n["components"].append(comp("Orvik.Utilities.PersistAcrossScenes")), n)[1]
    return [
        node("LanguageManager", [comp("LanguageManager")]),
        keep(inline_template("templates/SoundManager")),
        inline_template("templates/InternetConnectionCheck"),
        keep(inline_template("templates/NotificationManager")),
        clock,
        node("ConsentFlow", [comp("Orvik.UMP.ConsentFlow", completeOnStart=True, persistAcrossScenes=True)]),
        node("MyAdsController", [comp("MyAdsController", persistAcrossScenes=True)]),
        keep(popups),
    ], no_net_popup


# ---------------------------------------------------------------- loading screen

def loading_screen(gameplay, camera):
    art = node("TitleArt", [stretch(), image(WHITE, "UI/TitleArt")])
    title, _ = text_node("Title", at([0.5, 1], [0, -92], [900, 130]), "Six Isles", 112, CREAM, shadow=True)
    bar_fill = node("Fill", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image(ORANGE, "UI/Pill")])
    fill_area = node("FillArea", [stretch(6)], [bar_fill])
    slider = comp("Slider", fillRect={"ref": find(bar_fill, "RectTransform")["id"]}, interactable=False)
    bar = node("Bar", [at([0.5, 0], [0, 96], [760, 34]), image(BAR_BACK, "UI/Pill"), slider], [fill_area])
    text, txt_lab = text_node("Label", at([0.5, 0], [0, 146], [760, 44]), "", 30, CREAM)
    update, update_popup = confirm_popup("UpdatePopup", None, None, "ok", cancel=True, close=False)
    panel = comp("LoadingPanel", updatePopup=ref(update_popup), loadingbar=ref(slider), loadingTxt=ref(txt_lab),
                 dontDestroyGamePlayObject=ref(gameplay), uiLoadingCamera=ref(camera))
    return canvas("LoadingCanvas", 10, [art, title, bar, text, update]), panel


# ---------------------------------------------------------------- HUD

WEAPONS = [("Fighting", "FIGHTING", "UI/Fighting"), ("Sword", "SWORD", "UI/Sword"), ("Fruit", "FRUIT", "UI/Fruit")]
# Slot 0 is the normal attack; the others sit on an arc round it.
SKILL_RADIUS = 185
ATTACK_CENTER = (-150, 150)
SKILL_ANGLES = [180, 150, 120, 90, 60]
# The weapon row's middle, from the screen's bottom centre.
WEAPON_ROW_X = -110


def skill_slot(index):
    big = index == 0
    size = 170 if big else 104
    if big:
        x, y = ATTACK_CENTER
    else:
        import math
        a = math.radians(SKILL_ANGLES[index - 1])
        x = ATTACK_CENTER[0] + SKILL_RADIUS * math.cos(a)
        y = ATTACK_CENTER[1] + SKILL_RADIUS * math.sin(a)
        x, y = round(x), round(y)
    # The HUD gives the icon of the skill in the slot.
    icon = node("Icon", [stretch(8), image([1, 1, 1, 0], None)])
    cooldown = node("Cooldown", [stretch(4), image([0.05, 0.05, 0.10, 0.72], "UI/Circle", type="Filled",
                                                    fillMethod="Radial360", fillOrigin=2, fillClockwise=False,
                                                    fillAmount=0)], active=False)
    caching = node("Caching", [stretch(-6), image([1, 0.85, 0.3, 1], "UI/Ring")], active=False)
    lock_by_level = node("LevelLock", [stretch(4), image([0.05, 0.05, 0.10, 0.78], "UI/Circle")], [
        node("Icon", [at([0.5, 0.5], [0, 12], [40, 40]), image(WHITE, "UI/Lock")]),
    ], active=False)
    unlock_text, unlock_lab = text_node("Level", at([0.5, 0.5], [0, -20], [100, 30]), "Lv1", 22, CREAM)
    lock_by_level["children"].append(unlock_text)
    lock = node("Lock", [stretch(4), image([0.05, 0.05, 0.10, 0.6], "UI/Circle")], [
        node("Icon", [at([0.5, 0.5], [0, 0], [44, 44]), image(WHITE, "UI/Lock")]),
    ], active=False)
    ring = node("Rim", [stretch(), image([1, 0.95, 0.85, 0.9], "UI/Ring")])
    n, btn = button("Skill%d" % index, at([1, 0], [x, y], [size, size]), [0.10, 0.13, 0.22, 0.8], "UI/Circle",
                    children=[icon, cooldown, ring, caching, lock, lock_by_level])
    # Shown by the HUD for each skill of the weapon in use.
    n["active"] = False
    slot = comp("UISkillSlot", button=ref(btn), cooldownCircle=ref(find(cooldown, "Image")),
                skillIcon=ref(find(icon, "Image")), caching=ref(caching), lockByLevelIcon=ref(lock_by_level),
                lockIcon=ref(lock), levelUnlockTxt=ref(unlock_lab))
    n["components"].append(slot)
    return n, slot


def weapon_slot(i, name, kind, glyph):
    focus = node("Focus", [stretch(-6), image(GOLD, "UI/Ring")], active=False)
    icon = node("Icon", [stretch(10), image(WHITE, glyph)])
    level, level_lab = text_node("Level", at([0.5, 0], [0, -10], [110, 26]), "Lv.1", 20, CREAM)
    n, btn = button(name, at([0.5, 0], [WEAPON_ROW_X - 96 + 96 * i, 76], [84, 84]), [0.10, 0.13, 0.22, 0.85],
                    "UI/Circle",
                    children=[icon, focus, level])
    slot = comp("UIWeaponSlot", itemType=kind, slotBtn=ref(btn), iconImg=ref(find(icon, "Image")),
                focusImg=ref(focus), levelTxt=ref(level_lab))
    # A weapon kind the player does not wear has no button; the HUD shows the worn ones.
    n["active"] = False
    n["components"].append(slot)
    return n, slot


def status_panel():
    level_badge = node("Badge", [at([0, 1], [16, -14], [76, 76], [0, 1]), image(ORANGE, "UI/Circle")])
    level_text, level_lab = text_node("Level", stretch(), "1", 34, WHITE)
    level_badge["children"].append(level_text)

    def bar(name, y, height, color, text):
        fill = node("Fill", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image(color, "UI/Pill")])
        area = node("FillArea", [stretch(3)], [fill])
        slider = comp("Slider", fillRect={"ref": find(fill, "RectTransform")["id"]}, interactable=False, value=1)
        b = node(name, [at([0, 1], [100, y], [300, height], [0, 1]), image(BAR_BACK, "UI/Pill"), slider], [area])
        status = None
        if text:
            t, status = text_node(name + "Text", stretch(), "", 17, WHITE)
            b["children"].append(t)
        return b, slider, status

    health, health_slider, health_text = bar("Health", -16, 28, HEALTH, True)
    mana, mana_slider, mana_text = bar("Mana", -48, 22, MANA, True)
    exp_fill = node("Experience", [at([0, 1], [103, -76], [294, 8], [0, 1]),
                                   image(EXP, None, type="Filled", fillMethod="Horizontal", fillAmount=0)])
    exp_back = node("ExperienceBack", [at([0, 1], [100, -74], [300, 12], [0, 1]), image(BAR_BACK, "UI/Pill")])
    panel = node("Panel", [stretch()], [exp_back, exp_fill, health, mana, level_badge], active=False)
    view = comp("UIHealthMana", panel=ref(panel), healthSlider=ref(health_slider), manaSlider=ref(mana_slider),
                healthStatus=ref(health_text), manaStatus=ref(mana_text), levelTxt=ref(level_lab),
                experienceStatus=ref(find(exp_fill, "Image")))
    # The whole screen, so its top edge can make room for the banner; every
    # piece hangs from the top-left corner as it would in a corner rectangle.
    region = comp("Container")
    root = node("Status", [stretch(), view, region], [panel])
    return root, region


def counter(name, x, icon):
    back = node("Back", [stretch(), image(PANEL, "UI/Pill")])
    pic = node("Icon", [at([0, 0.5], [-4, 0], [46, 46], [0, 0.5]), image(WHITE, icon)])
    amount, amount_lab = text_node("Amount", rect([0, 0], [1, 1], [0.5, 0.5], [4, 0], [-80, 0]), "0", 24, WHITE)
    plus, plus_btn = button("Add", at([1, 0.5], [4, 0], [40, 40], [1, 0.5]), WHITE, "UI/Plus")
    n = node(name, [at([1, 1], [x, -14], [180, 44], [1, 1])], [back, pic, amount, plus])
    return n, amount_lab, find(pic, "RectTransform"), plus_btn


def notices():
    line_text, line_lab = text_node("Text", stretch(), "", 24, WHITE, richText=True)
    line = node("NotifyLine", [at([0.5, 1], [0, 0], [620, 44]), image([0.06, 0.08, 0.14, 0.62], "UI/Pill"),
                               comp("NotifyText", contentTxt=ref(line_lab))], [line_text])
    container = node("Lines", [at([0.5, 1], [0, -120], [620, 44])], [line_template_holder(line)])
    leaving = node("Leaving", [at([0.5, 1], [0, -120], [620, 44])])
    widget = comp("IngameNotification", container=ref(container), spawnNotify=ref(leaving), notifyTemplate=ref(line),
                  spaceBetweenNotify=52)
    return node("Notices", [stretch(), widget], [container, leaving])


def line_template_holder(line):
    # The line sits inactive in the scene; the widget copies it per push.
    line["active"] = False
    return line


def warning():
    text, lab = text_node("Message", stretch(), "", 30, WHITE, richText=True)
    content = node("Content", [at([0.5, 0.5], [0, 60], [900, 50])], [text])
    popup = comp("UIPopupNotification", content=ref(content), messageTxt=ref(lab))
    return node("Warning", [stretch(), popup], [content], active=False), popup


def quest_tracker():
    """The quest tracker under the boosts: the active quest with its progress,
    rewards, abandon and a walk to its monsters, or, with none active, the
    island of the next quest giver, the distance to it and a walk there. The
    player's quest state shows one view or the other by their scale."""
    def pill(name, x, text_id, color, shown=True):
        n, btn = pill_button(name, at([0, 0], [x, 8], [108, 34], [0, 0]), color, text_id, 19)
        n["active"] = shown
        return n, btn

    def line(name, y, size, color, width=330, x=14, align="MiddleLeft", height=28):
        return text_node(name, at([0, 1], [x, y], [width, height], [0, 1]), "", size, color, align, richText=True)

    name, name_lab = line("Name", -8, 21, GOLD)
    info, info_lab = line("Info", -36, 18, CREAM, 240)
    progress, progress_lab = line("Progress", -36, 18, WHITE, 100, 250, "MiddleRight")
    gold_icon = node("GoldIcon", [at([0, 1], [12, -66], [26, 26], [0, 1]), image(WHITE, "UI/Gold")])
    gold, gold_lab = line("Gold", -64, 18, GOLD, 110, 42)
    exp, exp_lab = line("Exp", -64, 18, CREAM, 150, 160)
    abandon, abandon_btn = pill("Abandon", 12, "abandon", HEALTH)
    track_enemy, track_enemy_btn = pill("TrackEnemy", 236, "track", TEAL)
    untrack_enemy, untrack_enemy_btn = pill("UnTrackEnemy", 236, "untrack", ORANGE, False)
    quest_view = node("Quest", [stretch(), image(PANEL, "UI/Panel")],
                      [name, info, progress, gold_icon, gold, exp, abandon, track_enemy, untrack_enemy],
                      scale=[0, 0, 0])

    title, title_lab = line("Title", -8, 21, GOLD)
    title["components"].append(fixed_text(title_lab, "recommend_quest"))
    title_lab["text"] = "recommend_quest"
    island, island_lab = line("Island", -38, 19, CREAM)
    distance, distance_lab = line("Distance", -66, 19, WHITE)
    track, track_btn = pill("Track", 236, "track", TEAL)
    untrack, untrack_btn = pill("UnTrack", 236, "untrack", ORANGE, False)
    recommended = node("Recommended", [stretch(), image(PANEL, "UI/Panel")], [title, island, distance, track, untrack],
                       scale=[0, 0, 0])
    tracker = comp("QuestUI", uiQuest=ref(quest_view), questName=ref(name_lab), questInfo=ref(info_lab),
                   questProgress=ref(progress_lab), moneyReward=ref(gold_lab), expReward=ref(exp_lab),
                   abandonBtn=ref(abandon_btn), uiRecommendQuest=ref(recommended), npcPosition=ref(island_lab),
                   recommentDistant=ref(distance_lab), trackBtn=ref(track_btn), unTrackBtn=ref(untrack_btn),
                   trackEnemyBtn=ref(track_enemy_btn), unTrackEnemyBtn=ref(untrack_enemy_btn))
    # On the right under the boosts: the left holds the menu and the online button.
    return node("QuestTracker", [at([1, 1], [-16, -146], [360, 142], [1, 1]), tracker], [quest_view, recommended])


def hud(panels):
    """The HUD; `panels` are the scene's panels its menu buttons open, by short name."""
    pad = node("CameraPad", [stretch(), image([0, 0, 0, 0], raycast=True), comp("InteractPad")])
    handle = node("Handle", [at([0.5, 0.5], [0, 0], [92, 92]), image([1, 1, 1, 0.85], "UI/Circle")])
    stick_back = image([0.08, 0.10, 0.18, 0.45], "UI/Circle", raycast=True)
    stick = node("MoveJoystick", [at([0, 0], [190, 180], [230, 230]), stick_back,
                                  comp("Joystick", handle={"ref": find(handle, "RectTransform")["id"]},
                                       handleRange=0.8, deadZone=0)],
                 [node("Rim", [stretch(), image([1, 1, 1, 0.5], "UI/Ring")]), handle])
    jump, jump_btn = button("Jump", at([1, 0], [-440, 84], [104, 104]), [0.10, 0.13, 0.22, 0.8], "UI/Circle",
                            "UI/Jump", [54, 54])
    jump["children"].append(node("Rim", [stretch(), image([1, 0.95, 0.85, 0.9], "UI/Ring")]))
    skills, skill_comps = [], []
    for i in range(6):
        n, c = skill_slot(i)
        skills.append(n)
        skill_comps.append(c)
    skills_root = node("Skills", [stretch()], skills)
    weapons, weapon_comps = [], []
    for i, (name, kind, glyph) in enumerate(WEAPONS):
        n, c = weapon_slot(i, name, kind, glyph)
        weapons.append(n)
        weapon_comps.append(c)
    mastery_text, mastery_lab = text_node("Level", at([0.5, 0], [WEAPON_ROW_X, 166], [460, 30]), "", 22, CREAM,
                                          richText=True)
    mastery_fill = node("Bar", [at([0.5, 0], [WEAPON_ROW_X, 138], [276, 8]),
                                image(EXP, None, type="Filled", fillMethod="Horizontal", fillAmount=0)])
    mastery_back = node("BarBack", [at([0.5, 0], [WEAPON_ROW_X, 138], [282, 14]), image(BAR_BACK, "UI/Pill")])
    weapons_root = node("Weapons", [stretch()], [mastery_back, mastery_fill, mastery_text] + weapons)

    gold, gold_lab, gold_icon, add_gold = counter("Gold", -90, "UI/Gold")
    gem, gem_lab, gem_icon, add_gem = counter("Gem", -290, "UI/Gem")
    coin, coin_lab, coin_icon, add_coin = counter("Coin", -490, "UI/TreasureCoin")
    settings, settings_btn = button("Settings", at([1, 1], [-16, -12], [54, 54], [1, 1]), PANEL, "UI/Circle",
                                    "UI/Settings", [38, 38])
    cheat, cheat_btn = button("LeaderBoard", at([1, 1], [-16, -76], [54, 54], [1, 1]), PANEL, "UI/Circle",
                              "UI/Plus", [34, 34])
    counters_region = comp("Container")
    counters = node("Counters", [stretch(), counters_region], [coin, gem, gold, settings, cheat])
    # The flying icons' templates sit inactive beside the layer they fly in.
    fly_gold = node("GoldFly", [at([0.5, 0.5], [0, 0], [56, 56]), image(WHITE, "UI/Gold")], active=False)
    fly_gem = node("GemFly", [at([0.5, 0.5], [0, 0], [56, 56]), image(WHITE, "UI/Gem")], active=False)
    fly_coin = node("CoinFly", [at([0.5, 0.5], [0, 0], [56, 56]), image(WHITE, "UI/TreasureCoin")], active=False)

    def reward_fly(name):
        pic = node("Icon", [stretch(10), image(WHITE, None)])
        n = node(name, [at([0.5, 0.5], [0, 0], [120, 120]), image(CREAM_FRAME, "UI/Slot")], [pic],
                 active=False)
        n["components"].append(comp("FlyItemReward", iconImg=ref(find(pic, "Image"))))
        return n

    fly_item, fly_skin = reward_fly("ItemFly"), reward_fly("SkinFly")
    fly_templates = node("FlyTemplates", [stretch()], [fly_gold, fly_gem, fly_coin, fly_item, fly_skin],
                         active=False)
    fly = node("Fly", [stretch()])
    note = notices()
    warn, warn_popup = warning()
    status, status_region = status_panel()
    menu = hud_menu(panels)
    boosts, boost_fields = boost_row()
    online, online_fields = online_button()

    ui = comp("UIIngame",
              goldTxt=ref(gold_lab), gemTxt=ref(gem_lab), coinTxt=ref(coin_lab),
              targetGold=ref(gold_icon), targetGem=ref(gem_icon), targetCoin=ref(coin_icon),
              startCoinPos=ref(coin_icon), currencyContainer=ref(fly),
              goldFlyTemplate=ref(fly_gold), gemFlyTemplate=ref(fly_gem), coinFlyTemplate=ref(fly_coin),
              itemFlyTemplate=ref(find(fly_item, "FlyItemReward")), skinFlyTemplate=ref(find(fly_skin, "FlyItemReward")),
              jumpBtn=ref(jump_btn),
              weaponsSlots=[ref(c) for c in weapon_comps],
              cameraJoystick=ref(find(pad, "InteractPad")),
              moveJoystick=ref(find(stick, "Joystick")),
              skillSlots=[ref(c) for c in skill_comps],
              weaponExperienceBar=ref(find(mastery_fill, "Image")),
              weaponMasteryLevel=ref(mastery_lab),
              addGoldBtn=ref(add_gold), addGemBtn=ref(add_gem), addCoinBtn=ref(add_coin),
              settingBtn=ref(settings_btn), leaderBoardBtn=ref(cheat_btn), **boost_fields, **online_fields)
    online_notify = find(online, "OnlineRewardButton")
    online_notify["fields"]["ingamePanel"] = ref(ui)
    # The top rows step down below the banner while ads show: every piece hung
    # from the top edge sits in a whole-screen region that makes that room.
    regions = [status_region, counters_region]

    def below_banner(name, piece):
        region = comp("Container")
        regions.append(region)
        return node(name, [stretch(), region], [piece])

    tracker = below_banner("QuestTrackerRegion", quest_tracker())
    boosts["components"].append(comp("Container"))
    regions.append(boosts["components"][-1])
    online = below_banner("OnlineRegion", online)
    if menu is not None:
        menu["components"].append(comp("Container"))
        regions.append(menu["components"][-1])
    layers = [pad, status, tracker, stick, weapons_root, skills_root, jump, counters, boosts, online, menu,
              note, fly_templates, fly, warn]
    root = canvas("Hud", 20, [n for n in layers if n is not None])
    root["components"].append(ui)
    return root, ui, warn_popup, regions


# ---------------------------------------------------------------- HUD menu

# The folding group of menu buttons, left under the status panel, in this
# order. Each row: node name, picture, caption text id, notify button type,
# and its fields from the panels of the scene (a dict by short name).
# Panels that bring a menu button append it here; the grid places it. The
# menu and its folding button appear once the list holds a button.
MENU_BUTTONS = [
    ("Daily", "UI/MenuDaily", "daily", "DailyRewardButton",
     lambda p: {"dailyRewardPanel": ref(p["daily"])}),
    ("Stats", "UI/MenuStats", "stats", "StatButton", lambda p: {}),
    ("Store", "UI/MenuStore", "store", "StoreButton", lambda p: {"storePanel": ref(p["store"])}),
]
MENU_COLUMNS = 5
MENU_CELL = [76, 94]
MENU_SPACING = [10, 8]
# The group's anchored x shown and folded (off the left edge).
MENU_SHOW_X, MENU_HIDE_X = 20, -375


def badge():
    """A notify button's pulsing mark at its top right, hidden until its condition holds."""
    return node("Badge", [at([1, 1], [-8, -8], [30, 30]), image(WHITE, "UI/Badge")], active=False)


def round_icon(name, picture, size, y, raycast=False):
    back = image(PANEL, "UI/Circle", raycast=raycast)
    return node(name, [at([0.5, 1], [0, y], [size, size], [0.5, 1]), back], [
        node("Rim", [stretch(), image([1, 0.95, 0.85, 0.75], "UI/Ring")]),
        node("Icon", [stretch(size * 0.14), image(WHITE, picture)]),
    ])


def badge_button(picture, size):
    """A round button with a badge: the node, its button and its badge."""
    face = round_icon("Button", picture, size, 0, raycast=True)
    btn = comp("Button", targetGraphic=ref(find(face, "Image")))
    face["components"].append(btn)
    mark = badge()
    face["children"].append(mark)
    return face, btn, mark


def menu_button(name, picture, text_id, kind, fields):
    face, btn, mark = badge_button(picture, 70)
    # As wide as a cell and its gap; a long word shrinks rather than reaching the next caption.
    label_node = caption("Caption", at([0.5, 0], [0, 10], [MENU_CELL[0] + MENU_SPACING[0], 24]), text_id, 18, CREAM)
    for part in label_node["children"]:
        find(part, "Label")["fields"].update(autoSize=True, fontSizeMin=12, fontSizeMax=18)
    notify = comp(kind, notifyIcon=ref(mark), button=ref(btn), **fields)
    return node(name, [rect([0, 1], [0, 1], [0.5, 0.5], [0, 0], MENU_CELL), notify], [face, label_node]), notify


def hud_menu(panels):
    """The folding button and its group of menu buttons, or None while there are none."""
    if not MENU_BUTTONS:
        return None
    buttons, notifies = [], []
    for name, picture, text_id, kind, fields in MENU_BUTTONS:
        n, c = menu_button(name, picture, text_id, kind, fields(panels))
        buttons.append(n)
        notifies.append(c)
    rows = (len(MENU_BUTTONS) + MENU_COLUMNS - 1) // MENU_COLUMNS
    width = MENU_COLUMNS * MENU_CELL[0] + (MENU_COLUMNS - 1) * MENU_SPACING[0]
    height = rows * MENU_CELL[1] + (rows - 1) * MENU_SPACING[1]
    group = node("Group", [at([0, 1], [MENU_SHOW_X, -196], [width, height], [0, 1]),
                           comp("GridLayoutGroup", cellSize=MENU_CELL, spacing=MENU_SPACING,
                                constraint="FixedColumnCount", constraintCount=MENU_COLUMNS,
                                childAlignment="UpperLeft")], buttons)
    face, btn, mark = badge_button("UI/MenuMore", 64)
    toggle = node("Toggle", [at([0, 1], [20, -122], [64, 64], [0, 1])], [face])
    toggle["components"].append(comp("ExtentButton", notifyIcon=ref(mark), button=ref(btn),
                                      childElements=[ref(c) for c in notifies],
                                      personalizedGroup=ref(find(group, "RectTransform")),
                                      showPos=MENU_SHOW_X, hidePos=MENU_HIDE_X))
    return node("Menu", [stretch()], [group, toggle])


# The boosts, right under the counters: double gold, double experience, ad-free.
BOOSTS = [("X2Gold", "x2GoldBtn", "UI/Gold", "x2", GOLD),
          ("X2Exp", "x2ExpBtn", None, "XP", TEAL),
          ("AdFree", "removeAds24hBtn", "UI/AdFree", None, ORANGE)]


def boost_button(name, x, picture, tag, color):
    """An offer button and, in its place while the period runs, the time left."""
    offer, offer_btn = button("Offer", at([0.5, 0.5], [0, 0], [60, 60]), PANEL, "UI/Circle",
                              picture, [40, 40])
    offer["children"].insert(0, node("Rim", [stretch(), image(color, "UI/Ring")]))
    if tag:
        t, _ = text_node("Tag", at([0.5, 0], [0, 2], [60, 24]) if picture else stretch(), tag,
                         18 if picture else 24, WHITE)
        offer["children"].append(t)
    time_text, time_lab = text_node("Time", stretch(), "00:00:00", 17, WHITE)
    time_icon = node("Icon", [at([0, 0.5], [2, 0], [26, 26], [0, 0.5]),
                              image(color if not picture else WHITE, picture or "UI/Circle")])
    time_text["components"][0] = rect([0, 0], [1, 1], [0.5, 0.5], [12, 0], [-26, 0])
    time_obj = node("TimeLeft", [at([0.5, 0.5], [0, 0], [108, 32]), image(PANEL, "UI/Pill")],
                    [time_icon, time_text], active=False)
    boost = comp("BoostButton", button=ref(offer_btn), timeObject=ref(time_obj), remainingTimeTxt=ref(time_lab))
    return node(name, [at([1, 1], [x, -70], [112, 64], [1, 1]), boost], [offer, time_obj]), boost


def boost_row():
    nodes, fields = [], {}
    for i, (name, field, picture, tag, color) in enumerate(BOOSTS):
        n, c = boost_button(name, -84 - 116 * i, picture, tag, color)
        nodes.append(n)
        fields[field] = ref(c)
    return node("Boosts", [stretch()], nodes), fields


def online_button():
    """The online reward's button beside the menu's toggle, its badge and its countdown."""
    face, btn, mark = badge_button("UI/MenuOnline", 64)
    due = mark  # the due mark is the badge
    time_text, time_lab = text_node("Time", stretch(), "00:00:00", 18, WHITE)
    countdown = node("Countdown", [at([1, 0.5], [6, -16], [100, 30], [0, 0.5]), image(PANEL, "UI/Pill")],
                     [time_text])
    notify = comp("OnlineRewardButton", notifyIcon=ref(due))
    n = node("OnlineReward", [at([0, 1], [96, -122], [64, 64], [0, 1]), notify], [face, countdown])
    return n, {"onlineRewardBtn": ref(btn), "onlineNotify": ref(due), "nextClaimOnlineTxt": ref(time_lab),
               "nextClaimTimeObj": ref(countdown),
               "onlineRewardData": {"asset": "Resources/OnlineRewardsData"}}


# ---------------------------------------------------------------- reward panels

def close_x(y=-14):
    x, close_btn = button("Close", at([1, 1], [-14, y], [52, 52], [1, 1]), [0.55, 0.22, 0.22, 1])
    xt, _ = text_node("X", stretch(), "x", 28, WHITE)
    x["children"].append(xt)
    return x, close_btn


def reward_row(name, y, width):
    """A reward list view: a centred row and its slot template."""
    template = reward_slot()
    row = node("Slots", [at([0.5, 0.5], [0, 0], [width, 180]),
                         comp("HorizontalLayoutGroup", spacing=18, childAlignment="MiddleCenter",
                              childControlWidth=False, childControlHeight=False,
                              childForceExpandWidth=False, childForceExpandHeight=False)])
    view = comp("UIRewardView", rewardsContainer=ref(row), slotTemplate=ref(find(template, "UIRewardSlot")))
    return node(name, [at([0.5, 0.5], [0, y], [width, 180]), view], [row, template]), view


DAY_SLOT = [138, 190]


def day_slot(day):
    # The slot writes its own title ("Day 3") in the current language.
    title, title_lab = text_node("Title", at([0.5, 1], [0, -8], [130, 28]), "", 20, BROWN)
    frame = node("Rarity", [at([0.5, 0.5], [0, 8], [100, 100]), image(WHITE, "UI/RarityFrameCommon")],
                 active=False)
    icon = node("Icon", [at([0.5, 0.5], [0, 8], [90, 90]), image(WHITE, None)])
    claim, claim_btn = pill_button("Claim", at([0.5, 0], [0, 10], [120, 40]), TEAL, "claim", 20)
    watch, watch_btn = pill_button("Watch", at([0.5, 0], [0, 10], [120, 40]), ORANGE, "claim", 20, "UI/Video")
    watch["children"][-2]["components"][0] = at([0, 0.5], [20, 0], [28, 28], [0, 0.5])
    count, count_lab = text_node("NextTime", at([0.5, 0], [0, 14], [124, 32]), "00:00:00", 20, BROWN)
    claimed_icon = node("ClaimedIcon", [stretch(), image([0.2, 0.6, 0.35, 0.35], "UI/Slot")], active=False)
    # No drop copy: on the light slot it reads as a doubled word.
    received, received_lab = text_node("ClaimedText", at([0.5, 0], [0, 14], [130, 32]), "received", 20,
                                       [0.1, 0.42, 0.2, 1])
    received["components"].append(fixed_text(received_lab, "received"))
    received["active"] = False
    shadow = node("Shadow", [stretch(), image([0.05, 0.06, 0.12, 0.55], "UI/Slot")], active=False)
    selecting = node("Selected", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [14, 14]), image(GOLD, "UI/Frame")],
                     active=False)
    back = image(CREAM_FRAME, "UI/Slot", raycast=True)
    select = comp("Button", targetGraphic=ref(back))
    slot = comp("UIDaySlot", titleTxt=ref(title_lab), selectButton=ref(select), watchVideoToClaimBtn=ref(watch_btn),
                claimBtn=ref(claim_btn), nextTimeToClaimTxt=ref(count_lab), bgImg=ref(find(frame, "Image")),
                iconImg=ref(find(icon, "Image")), claimedIcon=ref(claimed_icon), claimedText=ref(received),
                shadow=ref(shadow), onSelectingFrame=ref(selecting),
                rarityFrames=[sprite("UI/RarityFrame" + r) for r in RARITIES])
    return node("Day%d" % day, [rect([0, 1], [0, 1], [0.5, 0.5], [0, 0], DAY_SLOT), back, select, slot],
                [selecting, frame, icon, title, claimed_icon, count, received, claim, watch, shadow])


def daily_panel():
    days = [day_slot(d) for d in range(1, 8)]
    width = 7 * DAY_SLOT[0] + 6 * 12
    row = node("Days", [at([0.5, 0.5], [0, 78], [width, DAY_SLOT[1]]),
                        comp("HorizontalLayoutGroup", spacing=12, childAlignment="MiddleCenter",
                             childControlWidth=False, childControlHeight=False,
                             childForceExpandWidth=False, childForceExpandHeight=False)], days)
    arrow = node("Arrow", [at([0.5, 0.5], [0, 196], [44, 44]), image(GOLD, "UI/Arrow")])
    view_node, view = reward_row("DayRewards", -140, 800)
    under = node("RewardsBack", [at([0.5, 0.5], [0, -140], [820, 190]), image([0, 0, 0, 0.22], "UI/Panel")])
    x, close_btn = close_x()
    frame = node("Frame", [at([0.5, 0.5], [0, 0], [width + 60, 600]), image(PANEL_SOLID, "UI/Frame")],
                 [titled("daily_reward", -26, 36), under, row, arrow, view_node, x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    panel = comp("UIDailyRewardPanel", frame=ref(frame), backBtn=ref(close_btn),
                 dailyData={"asset": "Resources/DailyRewardData"}, container=ref(row), dayRewardView=ref(view),
                 arrow=ref(arrow))
    return node("DailyRewardPanel", [stretch(), panel], [shade, frame], active=False), panel


def online_panel():
    view_node, view = reward_row("Rewards", 10, 560)
    count, count_lab = text_node("ClaimIn", at([0.5, 0], [0, 110], [520, 40]), "", 26, CREAM, richText=True)
    free, free_btn = pill_button("Free", at([0.5, 0], [0, 40], [240, 64]), TEAL, "claim", 28)
    watch, watch_btn = pill_button("Watch", at([0.5, 0], [0, 40], [260, 64]), ORANGE, "claim", 28, "UI/Video")
    free["active"] = False
    watch["active"] = False
    x, close_btn = close_x()
    frame = card([640, 470], [titled("online_reward", -30), view_node, count, free, watch, x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    panel = comp("UIOnlineRewardPanel", frame=ref(frame), watchAdsToClaimBtn=ref(watch_btn),
                 freeToClaimBtn=ref(free_btn), closeBtn=ref(close_btn), nextClaimTimeTxt=ref(count_lab),
                 view=ref(view))
    return node("OnlineRewardPanel", [stretch(), panel], [shade, frame], active=False), panel


# ---------------------------------------------------------------- quest giver and item shop

QUEST_ENTRY = [300, 62]


def quest_entry():
    """One quest of the giver's list: its name on a strip that turns gold
    while its details are shown, and a lock over a quest above the player's
    level; the panel copies it once per quest."""
    name, name_lab = text_node("Name", rect([0, 0], [1, 1], [0.5, 0.5], [18, 0], [-92, 0]), "", 22, BROWN,
                               "MiddleLeft", richText=True)
    lock = node("Lock", [at([1, 0.5], [-14, 0], [34, 34], [1, 0.5]), image(BROWN, "UI/Lock")], active=False)
    back = image(WHITE, "UI/QuestEntry", raycast=True)
    btn = comp("Button", targetGraphic=ref(back))
    entry = comp("UIQuestEntry", onClickButton=ref(btn), questNameTmp=ref(name_lab), bgImg=ref(back),
                 selectImg=sprite("UI/QuestEntrySelected"), unSelectImg=sprite("UI/QuestEntry"), lockImg=ref(lock))
    return node("QuestEntry", [at([0.5, 0.5], [0, 0], QUEST_ENTRY), back, btn, entry], [name, lock], active=False), entry


def npc_quest_panel():
    """The quest giver's panel: its quests down the left, the chosen one's
    details, required level and rewards on the right with accept or abandon,
    and a seal while it is the active quest. The giver shows it by its
    scale, so its object stays active and the panel waits at scale 0."""
    template_node, template = quest_entry()
    entries = node("Quests", [at([0, 1], [34, -96], [QUEST_ENTRY[0], 340], [0, 1]),
                              comp("VerticalLayoutGroup", spacing=10, childAlignment="UpperCenter",
                                   childControlWidth=False, childControlHeight=False,
                                   childForceExpandWidth=False, childForceExpandHeight=False)])
    list_back = node("ListBack", [at([0, 1], [22, -84], [QUEST_ENTRY[0] + 24, 364], [0, 1]),
                                  image([0, 0, 0, 0.22], "UI/Panel")])

    def detail(name, y, size, color, height, wrap=False):
        return text_node(name, at([0, 1], [372, y], [470, height], [0, 1]), "", size, color, "UpperLeft",
                         richText=True, wordWrap=wrap)

    description, description_lab = detail("Description", -92, 22, CREAM, 120, True)
    level, level_lab = detail("Level", -222, 22, GOLD, 34)
    rewards = node("Rewards", [at([0, 1], [372, -266], [470, 34], [0, 1])])
    rewards_title, rewards_lab = text_node("Title", at([0, 0.5], [0, 0], [150, 34], [0, 0.5]), "reward_2", 22,
                                           [0.92, 0.67, 0.04, 1], "MiddleLeft")
    rewards_title["components"].append(fixed_text(rewards_lab, "reward_2"))
    gold_icon = node("GoldIcon", [at([0, 0.5], [150, 0], [32, 32], [0, 0.5]), image(WHITE, "UI/Gold")])
    gold, gold_lab = text_node("Gold", at([0, 0.5], [188, 0], [110, 34], [0, 0.5]), "", 22, GOLD, "MiddleLeft")
    exp, exp_lab = text_node("Exp", at([0, 0.5], [300, 0], [170, 34], [0, 0.5]), "", 22, CREAM, "MiddleLeft",
                             richText=True)
    rewards["children"] = [rewards_title, gold_icon, gold, exp]
    accept, accept_btn = pill_button("Accept", at([0, 0], [372, 34], [220, 62], [0, 0]), TEAL, "confirm", 26)
    abandon, abandon_btn = pill_button("Abandon", at([0, 0], [372, 34], [220, 62], [0, 0]), HEALTH, "abandon", 26)
    abandon["active"] = False
    seal = node("ActiveQuest", [at([0, 0], [610, 38], [56, 56], [0, 0]), image(WHITE, "UI/QuestActive")],
                active=False)
    x, close_btn = close_x()
    frame = node("Frame", [at([0.5, 0.5], [0, 0], [880, 500]), image(PANEL_SOLID, "UI/Frame")],
                 [titled("quest", -24, 34), list_back, entries, description, level, rewards, accept, abandon, seal,
                  x, template_node])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.5], raycast=True)])
    root = node("Panel", [stretch()], [shade, frame], scale=[0, 0, 0])
    panel = comp("UINpcQuest", closeBtn=ref(close_btn), questParent=ref(entries), questEntryTemplate=ref(template),
                 descriptionTmp=ref(description_lab), levelRequireTmp=ref(level_lab), rewardGoldTmp=ref(gold_lab),
                 rewardExpTmp=ref(exp_lab), acceptBtn=ref(accept_btn), abandonQuest=ref(abandon_btn),
                 activeQuest=ref(seal), questPanel=ref(root))
    return node("NpcQuestPanel", [stretch(), panel], [root])


def shop_panel():
    """The item shop a shop keeper opens: its frame pops open and closes."""
    x, close_btn = close_x()
    frame = node("Frame", [at([0.5, 0.5], [0, 0], [960, 560]), image(PANEL_SOLID, "UI/Frame")],
                 [titled("shop", -24, 36), x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.5], raycast=True)])
    panel = comp("UIShop", frame=ref(frame), closeBtn=ref(close_btn), targetScale=0.9)
    return node("ShopPanel", [stretch(), panel], [shade, frame], active=False)


# ---------------------------------------------------------------- death popups

def pill_button(name, rect_comp, color, text_id, size=26, glyph=None):
    n, btn = button(name, rect_comp, color, "UI/Pill")
    t, lab = text_node("Text", rect([0, 0], [1, 1], [0.5, 0.5], [22 if glyph else 0, 0], [0, 0]), text_id, size,
                       WHITE)
    t["components"].append(fixed_text(lab, text_id))
    if glyph:
        n["children"].append(node("Glyph", [at([0, 0.5], [30, 0], [40, 40], [0, 0.5]), image(WHITE, glyph)]))
    n["children"].append(t)
    return n, btn


def card(size, children):
    return node("Frame", [at([0.5, 0.5], [0, 0], size), image(PANEL_SOLID, "UI/Panel")], children)


def titled(text_id, y, size=34):
    t, lab = text_node("Title", at([0.5, 1], [0, y], [520, 48]), text_id, size, GOLD)
    t["components"].append(fixed_text(lab, text_id))
    return t


def content(text_id, y, height=64):
    t, lab = text_node("Content", at([0.5, 1], [0, y], [500, height]), text_id, 22, CREAM, wordWrap=True)
    t["components"].append(fixed_text(lab, text_id))
    return t


def revive_popup():
    timer_fill = node("Fill", [stretch(), image(ORANGE, "UI/Ring", type="Filled", fillMethod="Radial360",
                                                fillOrigin=2, fillClockwise=False, fillAmount=1)])
    timer = node("Countdown", [at([0.5, 1], [0, -184], [124, 124]), image(BAR_BACK, "UI/Circle")], [
        node("Track", [stretch(), image([1, 1, 1, 0.15], "UI/Ring")]),
        timer_fill,
        node("Heart", [at([0.5, 0.5], [0, 0], [64, 64]), image(WHITE, "UI/Heart")]),
    ])
    revive, revive_btn = pill_button("Revive", at([0.5, 0], [0, 96], [300, 66]), TEAL, "revive", 28, "UI/Video")
    no, no_btn = button("NoThanks", at([0.5, 0], [0, 34], [240, 44]), [0, 0, 0, 0], "UI/Pill")
    no_text, no_lab = text_node("Text", stretch(), "no_thanks", 22, [0.85, 0.85, 0.9, 1])
    no_text["components"].append(fixed_text(no_lab, "no_thanks"))
    no["children"].append(no_text)
    frame = card([560, 470], [titled("revive", -30), content("revive_content", -88), timer, revive, no])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.5], raycast=True)])
    popup = comp("UIRevivePopup", countdownSlider=ref(find(timer_fill, "Image")), reviveBtn=ref(revive_btn),
                 noThanksBtn=ref(no_btn), frame=ref(frame), reviveTime=5)
    return node("RevivePopup", [stretch(), popup], [shade, frame], active=False)


def defeat_popup():
    buttons, refs = [], {}
    for i, (name, text_id, glyph, color, field) in enumerate([
            ("Skin", "skin", "UI/Fighting", [0.55, 0.35, 0.75, 1], "skinBtn"),
            ("Fruit", "fruit", "UI/Fruit", ORANGE, "fruitBtn"),
            ("Accessory", "accessory", "UI/Gem", TEAL, "accessoryBtn")]):
        b, btn = button(name, at([0.5, 0], [-170 + 170 * i, 120], [130, 130]), color, "UI/Panel", glyph, [64, 64])
        b["children"][0]["components"][0] = at([0.5, 0.5], [0, 14], [64, 64])
        t, lab = text_node("Text", at([0.5, 0], [0, 18], [124, 30]), text_id, 20, WHITE)
        t["components"].append(fixed_text(lab, text_id))
        b["children"].append(t)
        buttons.append(b)
        refs[field] = ref(btn)
    x, close_btn = button("Close", at([1, 1], [-14, -14], [52, 52], [1, 1]), [0.55, 0.22, 0.22, 1])
    xt, _ = text_node("X", stretch(), "x", 28, WHITE)
    x["children"].append(xt)
    frame = card([620, 420], [titled("defeat", -32), content("defeat_content", -94)] + buttons + [x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.5], raycast=True)])
    popup = comp("UIDefeatPopup", frame=ref(frame), closeBtn=ref(close_btn), targetScale=0.9, **refs)
    return node("DefeatPopup", [stretch(), popup], [shade, frame], active=False)


# ---------------------------------------------------------------- reward popup

def reward_slot():
    """The reward list's slot: a frame behind the picture and the amount
    below it; the view copies it once per reward."""
    icon = node("Icon", [at([0.5, 0.5], [0, 0], [100, 100]), image(WHITE, None)])
    amount, amount_lab = text_node("Amount", at([0.5, 0], [0, 22], [150, 34]), "", 28, BROWN)
    back = image(CREAM_FRAME, "UI/Slot")
    slot = comp("UIRewardSlot", bg=ref(back), icon=ref(find(icon, "Image")), amountTxt=ref(amount_lab),
                rarityFrames=[sprite("UI/RarityFrame" + r) for r in RARITIES])
    return node("RewardSlot", [at([0.5, 0.5], [0, 0], [160, 170]), back, slot], [icon, amount], active=False)


def reward_popup():
    title = caption("Title", at([0.5, 1], [0, -40], [600, 56]), "congratulations", 40, GOLD)
    template = reward_slot()
    row = node("Slots", [at([0.5, 0.5], [0, 24], [900, 180]),
                         comp("HorizontalLayoutGroup", spacing=22, childAlignment="MiddleCenter",
                              childControlWidth=False, childControlHeight=False,
                              childForceExpandWidth=False, childForceExpandHeight=False)])
    view_node = node("View", [stretch()], [row, template])
    view = comp("UIRewardView", rewardsContainer=ref(row), slotTemplate=ref(find(template, "UIRewardSlot")))
    view_node["components"].append(view)
    ok, ok_btn = pill_button("Claim", at([0.5, 0], [0, 80], [240, 64]), TEAL, "claim", 28)
    hint, hint_lab = text_node("Hint", at([0.5, 0], [0, 26], [600, 30]), "tap_to_continues", 20, CREAM)
    hint["components"].append(fixed_text(hint_lab, "tap_to_continues"))
    back = image(PANEL_SOLID, "UI/Frame", raycast=True)
    frame_btn = comp("Button")
    frame = node("Frame", [at([0.5, 0.5], [0, 0], [980, 440]), back, frame_btn],
                 [title, view_node, ok, hint])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    popup = comp("UIRewardPopup", frame=ref(frame), view=ref(view), closeBtn=ref(ok_btn),
                 frameBtn=ref(frame_btn))
    return node("RewardPopup", [stretch(), popup], [shade, frame], active=False), popup


# ---------------------------------------------------------------- settings, chat and stats

def switch(name, rect_comp):
    """The sliding on/off switch: its track shows the status, the knob rests
    at one of two marks and slides between them."""
    on_mark = node("OnRest", [at([0.5, 0.5], [24, 0], [0, 0])])
    off_mark = node("OffRest", [at([0.5, 0.5], [-24, 0], [0, 0])])
    knob = node("Knob", [at([0.5, 0.5], [-24, 0], [44, 44]), image(WHITE, "UI/ToggleKnob")])
    track = image(WHITE, "UI/ToggleOff", raycast=True)
    btn = comp("Button", targetGraphic=ref(track))
    toggle = comp("UIToggleButton", toggleBtn=ref(btn), statusImg=ref(track), onStatus=sprite("UI/ToggleOn"),
                  offStatus=sprite("UI/ToggleOff"), onTransfrom=ref(on_mark), offTransfrom=ref(off_mark),
                  pointer=ref(knob))
    return node(name, [rect_comp, track, btn, toggle], [on_mark, off_mark, knob]), toggle


def setting_row(name, y, text_id, control):
    caption_node, lab = text_node("Caption", at([0, 0.5], [0, 0], [220, 44], [0, 0.5]), text_id, 26, CREAM,
                                  "MiddleLeft")
    caption_node["components"].append(fixed_text(lab, text_id))
    return node(name, [at([0.5, 1], [0, y], [440, 56], [0.5, 1])], [caption_node, control])


# The language names stand in their own scripts in every language: one font
# with all of them.
LANGUAGE_LIST_FONT = {"asset": "Resources/Fonts/NotoSansCJKJP"}
LANGUAGE_ROW = 46


def language_dropdown():
    caption_node, caption_lab = text_node("Label", rect([0, 0], [1, 1], [0.5, 0.5], [-14, 0], [-52, 0]), "", 24,
                                          WHITE, font=LANGUAGE_LIST_FONT)
    arrow = node("Arrow", [at([1, 0.5], [-20, 0], [24, 24], [1, 0.5]), image(CREAM, "UI/Arrow")],
                 rotation=[0, 0, -90])
    item_text, item_lab = text_node("Label", stretch(), "", 24, WHITE, font=LANGUAGE_LIST_FONT)
    item_back = image([1, 1, 1, 0.08], "UI/Pill", raycast=True)
    item_btn = comp("Button", targetGraphic=ref(item_back))
    item = node("Item", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, LANGUAGE_ROW]), item_back, item_btn],
                [item_text])
    items = node("Items", [stretch(8), comp("VerticalLayoutGroup", spacing=4, childAlignment="UpperCenter",
                                             childControlWidth=True, childControlHeight=False,
                                             childForceExpandWidth=True, childForceExpandHeight=False)], [item])
    height = 6 * LANGUAGE_ROW + 5 * 4 + 16
    template = node("Template", [at([0.5, 0], [0, -4], [220, height], [0.5, 1]), image(PANEL_SOLID, "UI/Panel",
                                                                                       raycast=True)],
                    [items], active=False)
    back = image(TEAL, "UI/Pill", raycast=True)
    dropdown = comp("Dropdown", targetGraphic=ref(back), captionText=ref(caption_lab), listTemplate=ref(template),
                    itemTemplate=ref(item_btn), itemText=ref(item_lab))
    n = node("Dropdown", [at([1, 0.5], [0, 0], [220, 48], [1, 0.5]), back, dropdown], [caption_node, arrow, template])
    return n, dropdown


def setting_popup():
    sound, sound_toggle = switch("Switch", at([1, 0.5], [-10, 0], [96, 52], [1, 0.5]))
    music, music_toggle = switch("Switch", at([1, 0.5], [-10, 0], [96, 52], [1, 0.5]))
    language, dropdown = language_dropdown()
    privacy, privacy_btn = pill_button("Privacy", at([0.5, 0], [0, 34], [320, 56]), [0.36, 0.42, 0.58, 1],
                                       "modify_my_consent", 22)
    x, close_btn = close_x()
    # The language row on top but drawn last: its open list lies over the rows below it.
    frame = card([540, 400], [titled("setting", -30), setting_row("Sound", -172, "sound", sound),
                              setting_row("Music", -244, "music", music), privacy, x,
                              setting_row("Language", -100, "language", language)])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    popup = comp("UISettingPopup", background=ref(shade), soundBtn=ref(sound_toggle), musicBtn=ref(music_toggle),
                 closeBtn=ref(close_btn), frame=ref(frame), languageDropdown=ref(dropdown),
                 modifyConsenflowBtn=ref(privacy_btn))
    return node("SettingPopup", [stretch(), popup], [shade, frame], active=False), popup


def chat_popup():
    """A character's dialog: a strip along the bottom with the speaker's name
    on its top edge; a tap anywhere on it or on the arrow goes on."""
    name_text, name_lab = text_node("Name", stretch(), "", 26, WHITE, richText=True)
    name_plate = node("NamePlate", [at([0, 1], [40, 24], [300, 48], [0, 1]), image(ORANGE, "UI/Pill")], [name_text])
    body, body_lab = text_node("Content", rect([0, 0], [1, 1], [0.5, 0.5], [-10, -6], [-140, -72]), "", 28, CREAM,
                               "UpperLeft", richText=True, wordWrap=True)
    hint, hint_lab = text_node("Hint", at([1, 0], [-96, 18], [300, 30], [1, 0]), "tap_to_continues", 20,
                               [0.85, 0.85, 0.9, 1], "MiddleRight")
    hint["components"].append(fixed_text(hint_lab, "tap_to_continues"))
    arrow, next_btn = button("Next", at([1, 0], [-24, 12], [60, 60], [1, 0]), GOLD, "UI/Circle", "UI/Arrow", [36, 36])
    x, close_btn = close_x(-10)
    back = image(PANEL_SOLID, "UI/Panel", raycast=True)
    anywhere = comp("Button", targetGraphic=ref(back))
    frame = node("Frame", [at([0.5, 0], [0, 24], [1040, 210], [0.5, 0]), back, anywhere],
                 [name_plate, body, hint, arrow, x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.25], raycast=True)])
    popup = comp("UIChatPopup", nextBtn=ref(next_btn), otherNextBtn=ref(anywhere), closeBtn=ref(close_btn),
                 contentTxt=ref(body_lab), nameTxt=ref(name_lab), nextTxt=ref(hint_lab), frame=ref(frame))
    return node("ChatPopup", [stretch(), popup], [shade, frame], active=False), popup


# The stat rows: node name, caption text id, picture, colour, plus button and level label fields.
STATS = [("Defense", "defense", "UI/Shield", [0.36, 0.42, 0.58, 1], "defensePlusBtn", "defenseLevelTxt"),
         ("Melee", "melee", "UI/Fighting", HEALTH, "meleePlusBtn", "meleeLevelTxt"),
         ("Sword", "sword", "UI/Sword", TEAL, "swordPlusBtn", "swordLevelTxt"),
         ("Fruit", "fruit", "UI/Fruit", ORANGE, "fruitPlusBtn", "fruitLevelTxt")]
STAT_ROW = [460, 76]


def stat_row(y, name, text_id, picture, color):
    icon = node("Icon", [at([0, 0.5], [10, 0], [58, 58], [0, 0.5]), image(color, "UI/Circle")], [
        node("Glyph", [stretch(10), image(WHITE, picture)]),
    ])
    caption_node, caption_lab = text_node("Caption", at([0, 0.5], [76, 0], [180, 40], [0, 0.5]), text_id, 22,
                                          BROWN, "MiddleLeft")
    caption_node["components"].append(fixed_text(caption_lab, text_id))
    level, level_lab = text_node("Level", at([1, 0.5], [-70, 0], [136, 40], [1, 0.5]), "Lv.1", 22, BROWN,
                                 "MiddleRight", richText=True)
    plus, plus_btn = button("Plus", at([1, 0.5], [-10, 0], [54, 54], [1, 0.5]), WHITE, "UI/Add")
    return node(name, [at([0.5, 1], [-200, y], STAT_ROW, [0.5, 1]), image(CREAM_FRAME, "UI/Slot")],
                [icon, caption_node, level, plus]), plus_btn, level_lab


def refund_button(name, x, color, picture, text):
    n, btn = button(name, at([0.5, 1], [x, -318], [160, 66], [0.5, 1]), color, "UI/Pill")
    icon = node("Icon", [at([0, 0.5], [14, 0], [44, 44], [0, 0.5]), image(WHITE, picture)])
    price, price_lab = text_node("Price", rect([0, 0], [1, 1], [0.5, 0.5], [26, 0], [-60, 0]), text, 26, WHITE,
                                 richText=True)
    n["children"] += [icon, price]
    return n, btn, find(icon, "Image"), price_lab


def stat_panel():
    rows, fields = [], {}
    for i, (name, text_id, picture, color, plus_field, level_field) in enumerate(STATS):
        row, plus_btn, level_lab = stat_row(-86 - 88 * i, name, text_id, picture, color)
        rows.append(row)
        fields[plus_field] = ref(plus_btn)
        fields[level_field] = ref(level_lab)
    # The right column: points, how they come, the amount a tap spends, the refund.
    points, points_lab = text_node("Points", at([0.5, 1], [234, -88], [340, 40], [0.5, 1]), "", 26, GOLD,
                                   richText=True)
    about, about_lab = text_node("About", at([0.5, 1], [234, -130], [340, 60], [0.5, 1]), "available_points_des",
                                 19, CREAM, wordWrap=True)
    about["components"].append(fixed_text(about_lab, "available_points_des"))
    field_text, field_lab = text_node("Text", stretch(6), "1", 28, BROWN)
    field_back = image(CREAM_FRAME, "UI/Slot", raycast=True)
    amount_field = comp("InputField", targetGraphic=ref(field_back), textComponent=ref(field_lab),
                        contentType="IntegerNumber", characterLimit=3, text="1")
    plus_sign = node("Sign", [at([0, 0.5], [-12, 0], [40, 40], [1, 0.5]), image(WHITE, "UI/Add")])
    amount = node("Amount", [at([0.5, 1], [234, -204], [120, 52], [0.5, 1]), field_back, amount_field],
                  [plus_sign, field_text])
    refund_title, refund_lab = text_node("RefundTitle", at([0.5, 1], [234, -272], [340, 36], [0.5, 1]),
                                         "refund_all_point", 24, CREAM)
    refund_title["components"].append(fixed_text(refund_lab, "refund_all_point"))
    gem, gem_btn, gem_icon, gem_price = refund_button("RefundGem", 148, TEAL, "UI/Gem", "25")
    video, video_btn, ads_icon, video_price = refund_button("RefundVideo", 320, ORANGE, "UI/Video", "0/5")
    divider = node("Divider", [at([0.5, 1], [44, -84], [4, 340], [0.5, 1]), image([1, 1, 1, 0.12], "UI/Pill")])
    x, close_btn = close_x()
    frame = card([880, 470], [titled("stats", -26)] + rows + [divider, points, about, amount, refund_title, gem,
                                                              video, x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    panel = comp("UIStatPanel", frame=ref(frame), refundVideoBtn=ref(video_btn), refundGemBtn=ref(gem_btn),
                 closeBtn=ref(close_btn), availablePointTxt=ref(points_lab), refundVideoPriceTxt=ref(video_price),
                 refundGemPriceTxt=ref(gem_price), targetScale=0.9, adsIcon=ref(ads_icon), gemIcon=ref(gem_icon),
                 plusAmountTxt=ref(amount_field), **fields)
    return node("StatPanel", [stretch(), panel], [shade, frame], active=False), panel


# ---------------------------------------------------------------- store and chests

RARITY_COLORS = [[0.85, 0.83, 0.78, 1], [0.25, 0.85, 0.86, 1], [0.80, 0.45, 0.95, 1], [1.0, 0.64, 0.16, 1]]
RARITY_TEXT_IDS = ["common", "uncommon", "rare", "legendary"]
# The store's page inside its frame: the scrolled view and the content's height.
STORE_FRAME = [1180, 650]
STORE_VIEW = [1130, 530]
STORE_PAGE_HEIGHT = 700
CHEST_CARD = [550, 300]
PACK_CARD = [206, 292]


def pill_with_glyph(name, rect_comp, color, glyph, text, size=24, text_id=None):
    """A pill button with a small picture at its left and a label (translated when it has a text id)."""
    n, btn = button(name, rect_comp, color, "UI/Pill")
    n["children"].append(node("Glyph", [at([0, 0.5], [16, 0], [34, 34], [0, 0.5]), image(WHITE, glyph)]))
    t, lab = text_node("Text", rect([0, 0], [1, 1], [0.5, 0.5], [18, 0], [-44, 0]), text, size, WHITE,
                       richText=True)
    if text_id:
        t["components"].append(fixed_text(lab, text_id))
    n["children"].append(t)
    return n, btn, lab


def chest_detail(shares):
    """The rarity popup of a chest: each rarity's name in its colour and its share."""
    rows, fields = [], {}
    for i, (text_id, color) in enumerate(zip(RARITY_TEXT_IDS, RARITY_COLORS)):
        name, name_lab = text_node("Name", at([0, 0.5], [16, 0], [150, 32], [0, 0.5]), text_id, 21, color,
                                   "MiddleLeft")
        name["components"].append(fixed_text(name_lab, text_id))
        share, share_lab = text_node("Share", at([1, 0.5], [-16, 0], [80, 32], [1, 0.5]), "%d%%" % shares[i], 21,
                                     WHITE, "MiddleRight")
        rows.append(node(RARITY_TEXT_IDS[i].capitalize(), [at([0.5, 1], [0, -14 - 38 * i], [250, 36], [0.5, 1])],
                         [name, share]))
        fields[text_id + "ProbTxt"] = ref(share_lab)
    popup = comp("UIChessDetail", **fields)
    n = node("Odds", [at([1, 1], [-12, -58], [262, 176], [1, 1]), image(PANEL_SOLID, "UI/Panel"), popup], rows,
             active=False)
    return n, popup


def chest_card(name, x, kind, data, picture):
    art = node("Art", [at([0, 0.5], [28, 4], [232, 194], [0, 0.5]), image(WHITE, picture)])
    cap, cap_lab = text_node("Max", at([0.5, 1], [128, -36], [250, 34], [0.5, 1]), "Max: 0/%d" % data["maxFreeInDay"],
                             23, BROWN, richText=True)
    free, free_btn, _ = pill_with_glyph("Free", at([0.5, 1], [128, -80], [240, 60], [0.5, 1]), ORANGE, "UI/Video",
                                        "free", 26, "free")
    mark = badge()
    mark["components"][0] = at([1, 1], [6, 6], [30, 30], [1, 1])
    free["children"].append(mark)
    countdown, countdown_lab = text_node("FreeIn", at([0.5, 1], [128, -146], [260, 30], [0.5, 1]), "", 20, BROWN)
    gem, gem_btn, price_lab = pill_with_glyph("Gem", at([0.5, 1], [128, -190], [240, 60], [0.5, 1]), TEAL, "UI/Gem",
                                              str(data["price"]), 26)
    info, info_btn = button("Detail", at([1, 1], [-12, -12], [44, 44], [1, 1]), [0.36, 0.42, 0.58, 1], "UI/Circle",
                            "UI/Info", [30, 30])
    odds, odds_popup = chest_detail([data[k] for k in ("commonProb", "uncommonProb", "rareProb", "legendaryProb")])
    chest = comp("UIChess", type=kind, data=data, freeBtn=ref(free_btn), gemBtn=ref(gem_btn), detailBtn=ref(info_btn),
                 priceGemTxt=ref(price_lab), maxFreeInDay=ref(cap_lab), nextFreeTimeTxt=ref(countdown_lab),
                 chessDetailPopup=ref(odds_popup))
    free["components"].append(comp("FreeChessButton", notifyIcon=ref(mark), button=ref(free_btn), chess=ref(chest)))
    card = node(name, [at([0.5, 1], [x, -16], CHEST_CARD, [0.5, 1]), image(CREAM_FRAME, "UI/Panel"), chest],
                [art, cap, free, countdown, gem, info, odds])
    return card, chest


def pack_card(name, x, y, icon, icon_size, free_pack, kind):
    """A gem or gold pack: its picture, amount, cap (free packs) and button; a free pack's
    button carries the badge and the countdown of its free button."""
    pic = node("Icon", [at([0.5, 1], [0, -16 - (108 - icon_size) / 2], [icon_size, icon_size], [0.5, 1]),
                        image(WHITE, icon)])
    amount, amount_lab = text_node("Amount", at([0.5, 1], [0, -128], [196, 32], [0.5, 1]), "", 24, BROWN)
    color, glyph = (ORANGE, "UI/Video") if free_pack else (TEAL, "UI/Gem")
    buy, buy_btn, price_lab = pill_with_glyph("Buy", at([0.5, 0], [0, 36], [176, 54], [0.5, 0]), color, glyph, "", 24)
    fields = {"button": ref(buy_btn), "priceTxt": ref(price_lab), kind + "AmountTxt": ref(amount_lab)}
    children = [pic, amount, buy]
    if free_pack:
        cap, cap_lab = text_node("Max", at([0.5, 1], [0, -164], [196, 28], [0.5, 1]), "", 20, BROWN, richText=True)
        fields["maxClaimInDayTxt"] = ref(cap_lab)
        children.append(cap)
    pack = comp("UIGemPack" if kind == "gem" else "UIGoldPack", **fields)
    if free_pack:
        mark = badge()
        mark["components"][0] = at([1, 1], [6, 6], [30, 30], [1, 1])
        buy["children"].append(mark)
        countdown, countdown_lab = text_node("FreeIn", at([0.5, 0], [0, 6], [200, 26], [0.5, 0]), "", 18, BROWN)
        countdown["active"] = False
        children.append(countdown)
        notify = comp("FreeGemButton" if kind == "gem" else "FreeGoldButton", notifyIcon=ref(mark),
                      nextClaimTimeTxt=ref(countdown_lab), **{kind + "Pack": ref(pack)})
        buy["components"].append(notify)
    return node(name, [at([0.5, 1], [x, y], PACK_CARD, [0.5, 1]), image(CREAM_FRAME, "UI/Panel"), pack], children), pack


def store_panel(store_data):
    """The store: a scrolling page with the two chests and a row of packs (the free
    gem pack, then the gold packs); a tap on the frame closes the chests' odds."""
    wooden, wooden_chest = chest_card("WoodenChest", -284, "WOODEN", store_data["woodenChess"], "UI/ChestWooden")
    golden, golden_chest = chest_card("GoldenChest", 284, "GOLDEN", store_data["goldenChess"], "UI/ChestGolden")
    cards, gem_packs, gold_packs = [], [], []
    packs = [("gem", p) for p in store_data["gemPacks"]] + [("gold", p) for p in store_data["goldPacks"]]
    step = PACK_CARD[0] + 14
    for i, (kind, data) in enumerate(packs):
        x = (i - (len(packs) - 1) / 2) * step
        free_pack = data["currency"] == "ADS"
        if kind == "gem":
            icon, size = "UI/Gem", 96
        else:
            icon, size = "UI/Gold", min(108, 72 + 12 * len(gold_packs))
        card, pack = pack_card("%sPack%d" % (kind.capitalize(), i), x, -338, icon, size, free_pack, kind)
        cards.append(card)
        (gem_packs if kind == "gem" else gold_packs).append(pack)
    page = node("Content", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [STORE_VIEW[0], STORE_PAGE_HEIGHT])],
                [wooden, golden] + cards)
    view = node("View", [at([0.5, 1], [0, -90], STORE_VIEW, [0.5, 1]), image(WHITE, "UI/Panel"),
                         comp("Mask", showMaskGraphic=False)], [page])
    x, close_btn = close_x()
    back = image(PANEL_SOLID, "UI/Frame", raycast=True)
    frame_btn = comp("Button", targetGraphic=ref(back))
    scroll = comp("ScrollRect", content=ref(find(page, "RectTransform")), viewport=ref(find(view, "RectTransform")),
                  horizontal=False, vertical=True)
    frame = node("Frame", [at([0.5, 0.5], [0, 0], STORE_FRAME), back, frame_btn, scroll],
                 [titled("store", -30, 38), view, x])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    store = comp("UIStore", scrollRect=ref(scroll), frame=ref(frame), closeBtn=ref(close_btn),
                 content=ref(find(page, "RectTransform")), woodenChess=ref(wooden_chest), goldenChess=ref(golden_chest),
                 gemPacks=[ref(p) for p in gem_packs], goldPacks=[ref(p) for p in gold_packs],
                 storeData={"asset": "Resources/StoreData"}, targetScale=0.9)
    frame_btn["fields"]["onClick"] = [{"target": ref(store), "op": "InteractBorder"}]
    return node("StorePanel", [stretch(), store], [shade, frame], active=False), store


def particles(name, color, burst, lifetime, speed, size, radius, rate=0, count=40, sprite_name="UI/Spark"):
    """A UI particle effect, in canvas units, shown when its object is switched on."""
    fields = {"duration": 1, "looping": not burst, "playOnAwake": True, "simulationSpace": "Local",
              "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startRotation": [0, 360],
              "startColor": color, "emissionRate": rate, "maxParticles": count * 2, "shape": "Sphere",
              "shapeRadius": radius, "shapeThickness": 1,
              "sizeOverLife": [[0, 1], [1, 0.3]],
              "colorOverLife": [[0, [1, 1, 1, 0]], [0.1, [1, 1, 1, 1]], [0.6, [1, 1, 1, 0.9]], [1, [1, 1, 1, 0]]]}
    if burst:
        fields["bursts"] = [{"time": 0, "count": count, "cycles": 1, "interval": 0.1}]
    return node(name, [at([0.5, 0.5], [0, 0], [10, 10]), comp("ParticleSystem", **fields),
                       comp("UiParticles", sprite=sprite(sprite_name), raycastTarget=False)], active=False)


def open_chest_popup():
    """The chest opening: the chest on the dimmed screen, its lid swinging open, the
    rarity's rays, sparks and glow, the rarity banner and the item's card rising out."""
    chest_y, target_y = -136, 104
    lights, glows, opens = [], [], []
    for i, color in enumerate(RARITY_COLORS):
        rays = node("Light%d" % i, [at([0.5, 0.5], [0, chest_y + 40], [560, 560]),
                                    image([color[0], color[1], color[2], 0.55], "UI/Rays")], active=False)
        lights.append(rays)
        glow = node("Glow%d" % i, [at([0.5, 0.5], [0, target_y], [340, 340]),
                                   image([color[0], color[1], color[2], 0.8], "UI/Glow")], active=False)
        glow["children"].append(particles("Motes", color, False, [1.2, 2.0], [30, 70], [8, 16], 90, rate=14,
                                          count=30, sprite_name="UI/Glow"))
        glow["children"][-1]["active"] = True
        glows.append(glow)
        burst = particles("Open%d" % i, color, True, [0.5, 0.9], [240, 520], [10, 26], 30, count=20 + 12 * i)
        burst["components"][0] = at([0.5, 0.5], [0, chest_y + 20], [10, 10])
        opens.append(burst)

    def chest(name, skeleton):
        return node(name, [at([0.5, 0.5], [0, chest_y], [192, 160]),
                           comp("SkeletonPlayer", skeletonData={"asset": skeleton}, atlas={"asset": "UI/Atlas"},
                                startingAnimation="close")], scale=[1.4, 1.4, 1])

    wooden, golden = chest("WoodenChest", "Skeletons/ChestWooden"), chest("GoldenChest", "Skeletons/ChestGolden")
    logo = node("RarityLogo", [at([0.5, 0.5], [0, 262], [192, 72]), image(WHITE, "UI/RarityLogoCommon")])
    target = node("CardTarget", [at([0.5, 0.5], [0, target_y], [10, 10])])
    # The card's own space is the frame's: it flies in anchored positions of the frame.
    icon = node("Icon", [at([0.5, 0.5], [0, 22], [118, 118]), image(WHITE, None)])
    name_text, name_lab = text_node("Name", at([0.5, 0], [0, 24], [156, 34]), "", 22, WHITE)
    amount, amount_lab = text_node("Amount", at([1, 1], [-12, -10], [70, 30], [1, 1]), "", 22, WHITE, "MiddleRight")
    flag = node("Fragment", [at([0, 1], [8, -8], [40, 40], [0, 1]), image(WHITE, "UI/FragmentMark")], active=False)
    card_frame = node("FrameRarity", [at([0.5, 0.5], [0, chest_y], [172, 214]),
                                      image(WHITE, "UI/RarityBorderCommon", type="Sliced")],
                      [icon, name_text, amount, flag])
    card = comp("UIChessReward", frameRarity=ref(find(card_frame, "Image")), icon=ref(find(icon, "Image")),
                itemNameTxt=ref(name_lab), amountTxt=ref(amount_lab), flagIcon=ref(flag),
                rarityBorders=[sprite("UI/RarityBorder" + r) for r in RARITIES])
    card_root = node("Card", [stretch(), card], [card_frame], active=False)
    ok, ok_btn = pill_button("Close", at([0.5, 0.5], [0, -288], [220, 58]), TEAL, "ok", 26)
    ok["active"] = False
    frame = node("Frame", [at([0.5, 0.5], [0, 0], [760, 640])],
                 lights + [wooden, golden] + opens + glows + [logo, target, card_root, ok])
    shade = node("Shade", [stretch(), image([0.02, 0.03, 0.08, 0.78], raycast=True)])
    popup = comp("UIOpenChest", rarityLogoImg=ref(find(logo, "Image")), chessAnim=ref(find(wooden, "SkeletonPlayer")),
                 reward=ref(card), itemMoveTarget=ref(find(target, "RectTransform")),
                 openEffect=[ref(n) for n in opens], glowEffect=[ref(n) for n in glows],
                 lightEffect=[ref(n) for n in lights], rarityLogos=[sprite("UI/RarityLogo" + r) for r in RARITIES],
                 closeBtn=ref(ok_btn), frame=ref(frame), woodenChess=ref(find(wooden, "SkeletonPlayer")),
                 goldenChess=ref(find(golden, "SkeletonPlayer")))
    return node("OpenChestPopup", [stretch(), popup], [shade, frame], active=False), popup


# ---------------------------------------------------------------- gameplay root

# ---------------------------------------------------------------- island travel

# The six islands on the sea chart (centre of each icon), first to last.
ISLAND_CHART = [(-360, -100), (-200, 110), (-40, -100), (120, 110), (260, -90), (380, 130)]
ISLAND_TEXT = ["starter_island", "jungle", "pirate_village", "water_park", "desert", "frozen_village"]
ISLAND_LEVELS = [1, 15, 30, 45, 60, 75]  # shown until the entries read the travel data


def island_entry(index, panel):
    """One island on the chart: its icon is the travel button, its name and
    unlock level below, a lock over it, and where the markers go."""
    scene = "Island%d" % (index + 1)
    icon, btn = button("Icon", at([0.5, 0.5], [0, 18], [112, 112]), WHITE, "Icons/Islands/" + scene)
    name, name_lab = text_node("Name", at([0.5, 0.5], [0, -56], [220, 30]), ISLAND_TEXT[index], 22, CREAM,
                               shadow=False)
    name["components"].append(fixed_text(name_lab, ISLAND_TEXT[index]))
    level, level_lab = text_node("Level", at([0.5, 0.5], [0, -82], [160, 26]), "Lvl %d+" % ISLAND_LEVELS[index],
                                 20, GOLD)
    lock = node("Lock", [at([0.5, 0.5], [0, 18], [112, 112]), image([0.05, 0.06, 0.1, 0.6], "UI/Circle")], [
        node("Glyph", [at([0.5, 0.5], [0, 0], [52, 52]), image(WHITE, "UI/Lock")])], active=False)
    ship_point = node("ShipPoint", [at([0.5, 0.5], [-52, 66], [10, 10])])
    hint_point = node("HintPoint", [at([0.5, 0.5], [0, 18], [10, 10])])
    entry = comp("TeleportUIEntry", sceneIndex=index + 1, islandIndex=index, sceneName=scene,
                 nameTmp=ref(name_lab), levelTmp=ref(level_lab), lockImg=ref(lock), btn=ref(btn),
                 uiManager=ref(panel), shipPoint=ref(ship_point), hintPoint=ref(hint_point))
    x, y = ISLAND_CHART[index]
    return node(scene, [at([0.5, 0.5], [x, y], [220, 200]), entry],
                [icon, name, level, lock, ship_point, hint_point]), entry


def island_map(manager):
    """The island map over the game (hidden until a harbour gate or the map
    button opens it), the new-island popup, and the ride's full-screen fade.
    Returns the canvases, the map's manager and popup components and the map
    button (it goes on the HUD, which the ride hides)."""
    panel = comp("TeleportUIManager", teleportManager=ref(manager))
    entries, entry_nodes = {}, []
    for i in range(6):
        n, e = island_entry(i, panel)
        entry_nodes.append(n)
        entries["Island%d" % (i + 1)] = ref(e)
    hint = node("HintMarker", [at([0.5, 0.5], [0, 0], [150, 150]), image(GOLD, "UI/Ring")])
    ship = node("ShipMarker", [at([0.5, 0.5], [0, 0], [64, 64]), image(WHITE, "UI/Ship")])
    title = caption("Title", at([0.5, 1], [0, -34], [500, 50]), "world_map", 36, GOLD)
    close, close_btn = close_x()
    block = node("Block", [stretch(), image([0, 0, 0, 0.25], raycast=True)], active=False)
    chart = node("Chart", [at([0.5, 0.5], [0, 0], [960, 540]), image(WHITE, "Icons/Islands/SeaChart")],
                 [title, hint] + entry_nodes + [ship, close, block])
    shade = node("Shade", [stretch(), image([0, 0, 0, 0.55], raycast=True)])
    map_panel = node("MapPanel", [stretch()], [shade, chart], active=False)
    black = node("Black", [stretch(), image([0, 0, 0, 0], raycast=True)], active=False)
    open_btn_node, open_btn = button("MapButton", at([1, 1], [-16, -140], [54, 54], [1, 1]), PANEL, "UI/Circle",
                                     "UI/Ship", [40, 40])
    panel["fields"].update(uiPanel=ref(map_panel), uiBlock=ref(block), uiShip=ref(ship), uiHint=ref(hint),
                           blackImage=ref(find(black, "Image")), btnOpenUI=ref(open_btn),
                           btnCloseUI=ref(close_btn), entries=entries)

    icon = node("Icon", [at([0.5, 1], [0, -150], [150, 150]), image(WHITE, "Icons/Islands/Island2")])
    name, name_lab = text_node("IslandName", at([0.5, 1], [0, -250], [520, 44]), "", 32, CREAM, richText=True)
    track, track_btn = pill_button("Track", at([0.5, 0], [0, 40], [260, 62]), TEAL, "track", 28)
    x, x_btn = close_x()
    frame = card([600, 470], [titled("new_island_popup_title", -32), icon, name,
                              content("new_island_popup_des", -290, 80), track, x])
    popup_shade = node("Shade", [stretch(), image([0, 0, 0, 0.5], raycast=True)])
    popup_root = node("NewIslandPopup", [stretch()], [popup_shade, frame], active=False)
    popup = comp("TeleportPopupNewIsland", teleportManager=ref(manager), popup=ref(popup_root),
                 islandIcon=ref(find(icon, "Image")), islandName=ref(name_lab), trackBtn=ref(track_btn),
                 closeBtn=ref(x_btn))
    holder = node("NewIsland", [stretch(), popup], [popup_root])
    canvases = [canvas("IslandMap", 28, [map_panel, holder]), canvas("RideFade", 90, [black])]
    return canvases, panel, popup, open_btn_node


def gameplay_root(player_template, fake_player_template, no_internet_popup):
    camera = node("Main Camera", [comp("Camera", fieldOfView=50, backgroundColor=SKY, fogDensity=0.008,
                                       farClipPlane=400),
                                  comp("FollowCamera", distance=9, damping=8)], tag="MainCamera",
                  position=[0, 8, -10])
    daily, daily_comp = daily_panel()
    online, online_comp = online_panel()
    with open(os.path.join(ASSETS, "Resources", "StoreData.json")) as f:
        store, store_comp = store_panel(json.load(f)["fields"])
    opening, _ = open_chest_popup()
    hud_root, ui, warn_popup, regions = hud({"daily": daily_comp, "online": online_comp, "store": store_comp})
    revive, defeat = revive_popup(), defeat_popup()
    no_video, no_video_popup = confirm_popup("NoVideoPopup", "no_video", "no_video_content_1", "ok",
                                             cancel=False, close=True, compact=True)
    reward, reward_comp = reward_popup()
    setting, setting_comp = setting_popup()
    chat, _ = chat_popup()
    stats, _ = stat_panel()
    popups = canvas("Popups", 30, [daily, online, stats, store, opening, defeat, revive, setting, chat, no_video,
                                   reward])
    # The panels still to come are wired by the issues that build them.
    manager_fields = {"virtualCam": ref(find(camera, "FollowCamera")), "ingamePanel": ref(ui),
                      "dailyRewardPanel": ref(daily), "onlineRewardPopup": ref(online),
                      "popupNotification": ref(warn_popup), "revivePopup": ref(revive),
                      "defeatPopup": ref(defeat), "rewardPopup": ref(reward_comp),
                      "noInternetPopup": ref(no_internet_popup), "noVideoPopup": ref(no_video_popup),
                      "containers": [ref(r) for r in regions],
                      "settingPopup": ref(setting_comp), "chatPopup": ref(chat), "statPanel": ref(stats),
                      "storePanel": ref(store), "openChessPopup": ref(opening),
                      "onFirstTimeLoginInDay": [{"target": ref(store_comp), "op": "OnFirstTimeLoginInDay"}],
                      "goldData": {"type": "GOLD", "text": "", "icon": sprite("UI/Gold")},
                      "gemData": {"type": "GEM", "text": "", "icon": sprite("UI/Gem")}}
    if player_template:
        manager_fields["playerTemplate"] = {"asset": player_template}
    if fake_player_template:
        manager_fields["fakePlayerTemplate"] = {"asset": fake_player_template}
    # The characters' panels, under the other popups.
    quest_panel, shop = npc_quest_panel(), shop_panel()
    popups["children"][:0] = [quest_panel, shop]
    manager_fields.update({"npcQuestPanel": ref(quest_panel), "shopPanel": ref(shop)})
    manager = node("GameManager", [comp("GameManager", **manager_fields)])
    database = inline_template("Resources/GameDatabase")
    effects = inline_template("templates/EffectManager")
    logger = node("LogFirebaseManager", [comp("LogFirebaseManager")])
    travel = comp("TeleportManager", teleportData={"asset": "Resources/TeleportData"},
                  teleportClip="Sounds/boat_departure.wav")
    travel_canvases, travel_map, travel_popup, map_button = island_map(travel)
    travel["fields"].update(teleportUIManager=ref(travel_map), teleportPopupNewIsland=ref(travel_popup))
    hud_root["children"].append(map_button)
    teleport = node("TeleportManager", [travel, travel_map])
    return node("Gameplay", [comp("DontDestroy")], [manager, database, effects, logger, teleport, camera, hud_root,
                                                    popups] + travel_canvases, active=False)


def main():
    def template(name):
        path = "templates/" + name
        return path if os.path.exists(os.path.join(ASSETS, path + ".json")) else None

    # The rival fighters' template comes from tools/islandgen, the player's from tools/playertemplate.
    service_root, no_internet_popup = services()
    gameplay = gameplay_root(template("Player"), template("FakePlayer"), no_internet_popup)
    camera = node("LoadingCamera", [comp("Camera", backgroundColor=[0.18, 0.42, 0.75, 1])])
    # The language manager fills and hears the settings popup's language list.
    find(service_root[0], "LanguageManager")["fields"]["uiSetting"] = ref(find_component(gameplay, "UISettingPopup"))
    screen, panel = loading_screen(gameplay, camera)
    loading = node("LoadingPanel", [panel, comp("LoadingSceneManager")])
    scene = {"objects": service_root + [camera, screen, loading, gameplay]}
    with open(OUT, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT), "with", ids.next - 1, "ids")


if __name__ == "__main__":
    main()
