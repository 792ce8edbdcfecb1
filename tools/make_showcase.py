#!/usr/bin/env python3
"""Writes the showcase scene, its small forest map and the hero controller that walks through
every state by exit times. Run from anywhere: python3 tools/make_showcase.py"""

import json, math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
W,H=48,10
g=[[0]*W for _ in range(H)]
def put(r,c,tid): g[r][c]=tid+1
for c in range(W):
    if c<30:
        put(7,c,1 if c%5 else 9); put(8,c,4); put(9,c,4 if c%3 else 10)
    elif c==30:
        put(6,c,22); put(7,c,24); put(8,c,4); put(9,c,4)
    else:
        put(6,c,1); put(7,c,4); put(8,c,4); put(9,c,11 if c%4==0 else 4)
put(7,0,0)
for c,t in [(2,30),(5,31),(13,33),(17,34),(24,36),(27,38),(34,35),(40,46),(44,47)]:
    r=5 if c>30 else 6
    put(r,c,t)
for i,c in enumerate(range(8,13)): put(3,c,26 if i==0 else 28 if i==4 else 27)
for i,c in enumerate(range(13,17)): put(5,c,26 if i==0 else 28 if i==3 else 27)
put(2,36,29)
tm={"compressionlevel":-1,"height":H,"width":W,"infinite":False,"nextlayerid":2,"nextobjectid":1,
 "orientation":"orthogonal","renderorder":"right-down","tiledversion":"1.8.2","version":"1.8","type":"map",
 "tileheight":32,"tilewidth":32,"backgroundcolor":"#6eaadc",
 "tilesets":[{"firstgid":1,"source":"tilesets/forest.tsj"}],
 "layers":[{"id":1,"name":"Ground","type":"tilelayer","width":W,"height":H,"x":0,"y":0,"opacity":1,"visible":True,
   "data":[v for row in g for v in row],
   "properties":[{"name":"sortingLayer","type":"string","value":"Ground"}]}]}
open(ROOT+'/assets/levels/showcase.tmj','w').write(json.dumps(tm,indent=1))

src=json.load(open(ROOT+'/assets/anim/hero1.controller.json'))
clips=[{k:v for k,v in c.items() if k!='events'} for c in src['clips']]
length={c['name']:len(c['frames'])/c['fps'] for c in clips}
states=src['states']
trans=[]
for i,s in enumerate(states):
    nxt=states[(i+1)%len(states)]['name']
    L=length[s['clip']]
    e=0.9/L
    if s.get('loop'): e=max(1,math.ceil(e))
    trans.append({"from":s['name'],"to":nxt,"exitTime":round(e,3)})
out={"atlas":src['atlas'],"parameters":[],"clips":clips,"defaultState":states[0]['name'],"states":states,"transitions":trans,"anyState":[]}
open(ROOT+'/assets/anim/hero1_showcase.controller.json','w').write(json.dumps(out,indent=1)+"\n")

def rt(pos, size, anchor=(0.5,0.5), pivot=(0.5,0.5), amax=None):
    return {"type":"RectTransform","anchorMin":list(anchor),"anchorMax":list(amax or anchor),"pivot":list(pivot),
            "anchoredPosition":list(pos),"sizeDelta":list(size)}
def img(sprite=None, color="#FFFFFF", kind=None, **kw):
    c={"type":"Image","color":color,"raycastTarget":False}
    if sprite: c["sprite"]=sprite
    if kind: c["fields"]={"type":kind}
    c.update(kw); return c
def text(s, size, color="#FFFFFF", align="MiddleCenter", bold=False):
    return {"type":"Text","text":s,"fontSize":size,"alignment":align,"color":color,"bold":bold,"wrap":False}
def ui(name, comps, children=None, active=True):
    o={"name":name,"components":comps}
    if children: o["children"]=children
    return o
def sprite_obj(name, pos, sprite, layer="Item", order=0, extra=None, children=None):
    o={"name":name,"transform":{"position":list(pos)},
       "components":[{"type":"SpriteRenderer","sprite":sprite,"sortingLayerName":layer,"sortingOrder":order}]+(extra or [])}
    if children: o["children"]=children
    return o

CAM=(14,5.625,-10)
objects=[]
objects.append({"name":"Main Camera","tag":"MainCamera","transform":{"position":list(CAM)},
  "components":[{"type":"Camera","orthographicSize":5.625,"backgroundColor":"#6EAADC"}]})
for i,(par,order) in enumerate([(0.1,0),(0.35,1),(0.6,2)]):
    objects.append({"name":"Background %d"%i,"transform":{"position":[CAM[0],CAM[1],0]},
      "components":[{"type":"ImageLayer","sprite":"sprites/bg_forest_%d"%i,"parallax":[par,1.0],
                     "sortingLayerName":"Background","sortingOrder":order}]})
objects.append({"name":"Ground","components":[
  {"type":"TileLayerHolder","layer":"levels/showcase.tmj#Ground"},
  {"type":"TilemapRenderer","sortingLayerName":"Ground"}]})
objects.append(sprite_obj("Hero",(9,3,0),"sprites/hero#hero1_idle_0","Player",5,
  [{"type":"Animator","controller":"anim/hero1_showcase.controller.json"}]))
objects.append(sprite_obj("Runner",(18,3,0),"sprites/hero#hero2_dodge_0","Player",4,
  [{"type":"Animator","controller":"anim/hero2.controller.json"},
   {"type":"AfterimageTrail","interval":0.03,"fadeTime":0.3,"color":[0.55,0.6,1.0,0.6],"maxImages":12}]))
coins=[sprite_obj("Coin %d"%i,(8.5+i,7.7,0),"sprites/items#coin_0") for i in range(5)]
objects.append({"name":"Coins","children":coins})
pick=["dart_bundle","heart","scroll","key","magnet","speed","god","power_dart"]
places=[(4.6,3.5),(5.6,3.5),(6.6,3.5),(13.5,5.6),(14.5,5.6),(15.5,5.6),(16.5,5.6),(7.6,3.5)]
objects.append({"name":"Pickups","children":[sprite_obj(p.title().replace("_",""),(x,y,0),"sprites/items#%s_0"%p) for (p,(x,y)) in zip(pick,places)]})
objects.append({"name":"Sparks","transform":{"position":[11.6,3.0,0]},
  "components":[{"type":"ParticleSystem","rate":14,"burst":10,"lifetime":1.2,"speed":2.5,"speedVariation":0.5,
   "direction":[0,1],"spread":40,"gravity":3,"startColor":"#FFD34D","endColor":"#FF602000","startSize":0.25,"endSize":0.05,
   "sortingLayerName":"Effect"}]})

# the interface
L,TL,TR,BL,BR=(0.5,0.5),(0,1),(1,1),(0,0),(1,0)
panel_children=[
  ui("Title",[rt((0,-30),(320,40),(0.5,1)),text("<b>Widgets</b>",28,"#FFD34D")]),
  ui("Play",[rt((-80,-90),(140,52),(0.5,1)),img("sprites/ui#button_normal",kind="Sliced",raycastTarget=True),{"type":"Button"}],
     [ui("Label",[rt((0,2),(0,0),(0,0),(0.5,0.5),(1,1)),text("Play",22,"#2B1D4E",bold=True)])]),
  ui("Locked",[rt((80,-90),(140,52),(0.5,1)),img("sprites/ui#button2_normal",kind="Sliced",raycastTarget=True),{"type":"Button","interactable":False}],
     [ui("Label",[rt((0,2),(0,0),(0,0),(0.5,0.5),(1,1)),text("Locked",22,"#FFFFFF")])]),
  ui("Pause",[rt((-120,-170),(72,72),(0.5,1)),img("sprites/ui#btn_pause",raycastTarget=True),{"type":"Button"}]),
  ui("Ring",[rt((-30,-170),(80,80),(0.5,1)),img("sprites/ui#ring_back")],
     [ui("Fill",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1)),img("sprites/ui#ring_fill",kind="Filled",fillMethod="Radial360",fillAmount=0.25,fillOrigin=2,fillClockwise=True)])]),
  ui("Vertical",[rt((50,-170),(24,80),(0.5,1)),img(None,"#1B1330")],
     [ui("Fill",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1)),img(None,"#3BC45A",kind="Filled",fillMethod="Vertical",fillAmount=0.6)])]),
  ui("Horizontal",[rt((0,-240),(280,22),(0.5,1)),img("sprites/ui#bar_back",kind="Sliced")],
     [ui("Fill",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1)),img("sprites/ui#bar_fill_red",kind="Filled",fillMethod="Horizontal",fillAmount=0.7)]),
      ui("Frame",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1)),img("sprites/ui#bar_frame",kind="Sliced")])]),
  ui("Slider",[rt((0,-285),(280,22),(0.5,1)),img("sprites/ui#bar_back",kind="Sliced",raycastTarget=True),
               {"type":"Slider","value":0.5,"minValue":0,"maxValue":1,"interactable":True,"fillRect":"Fill Area/Fill","handleRect":"Handle"}],
     [ui("Fill Area",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1))],
        [ui("Fill",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1)),img("sprites/ui#bar_fill_blue",kind="Sliced")])]),
      ui("Handle",[rt((0,0),(20,34),(0.5,0.5)),img("sprites/ui#button_pressed",kind="Sliced")])]),
  ui("Value",[rt((120,-170),(120,40),(0.5,1)),text("<size=30><b>3</b></size> <color=#7FE0FF>darts</color>",20)]),
]
canvas_children=[
  ui("Title Bar",[rt((24,-20),(520,96),TL,(0,1)),img(None,"#2B1D4E")],
     [ui("Title",[rt((18,-10),(500,44),TL,(0,1)),text("<b>Scrollbound</b> <color=#FFD34D>showcase</color>",34,align="MiddleLeft")]),
      ui("State",[rt((18,-54),(500,32),TL,(0,1)),text("Hero: idle",22,align="MiddleLeft")])]),
  ui("Widgets",[rt((-24,-20),(380,320),TR,(1,1)),img("sprites/ui#panel_dark",kind="Sliced"),{"type":"PanelGroup","alpha":1}],panel_children),
  ui("Notice",[rt((0,28),(460,56),(0.5,0),(0.5,0)),img("sprites/ui#panel",kind="Sliced"),{"type":"PanelGroup","alpha":1}],
     [ui("Text",[rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1)),text("This panel fades in and out",22,"#2B1D4E")])]),
  ui("HUD",[rt((24,28),(300,48),BL,(0,0))],
     [ui("Coin",[rt((0,0),(40,40),(0,0.5),(0,0.5)),img("sprites/ui#hud_coin")]),
      ui("Coins",[rt((48,0),(90,40),(0,0.5),(0,0.5)),text("x 120",26,align="MiddleLeft",bold=True)]),
      ui("Life 1",[rt((150,0),(40,40),(0,0.5),(0,0.5)),img("sprites/ui#life_full")]),
      ui("Life 2",[rt((195,0),(40,40),(0,0.5),(0,0.5)),img("sprites/ui#life_full")]),
      ui("Life 3",[rt((240,0),(40,40),(0,0.5),(0,0.5)),img("sprites/ui#life_empty")])]),
]
objects.append({"name":"Canvas","layer":"UI","components":[{"type":"Canvas","referenceResolution":[1280,720],"matchWidthOrHeight":0.5,"sortingOrder":0},
  rt((0,0),(0,0),(0,0),(0.5,0.5),(1,1))],"children":canvas_children})
objects.append({"name":"Show","components":[{"type":"ShowcaseCycler",
  "hero":"/Hero","states":[],"stateLabel":"/Canvas/Title Bar/State",
  "shakeEvery":2.5,"shakeDuration":0.4,"shakeSpeed":25,"shakeSize":1.5,
  "fadeTargets":["/Coins/Coin 4","/Pickups/Heart","/Canvas/Notice"],"fadeEvery":1.5,"fadeLowAlpha":0.3,
  "runner":"/Runner","runnerSwing":3,"trailEvery":1.5,
  "fills":["/Canvas/Widgets/Ring/Fill","/Canvas/Widgets/Vertical/Fill"],"fillSeconds":3,"slider":"/Canvas/Widgets/Slider",
  "sparks":"/Sparks","burstEvery":1.2,"burstCount":16}]})
open(ROOT+'/assets/scenes/showcase.scene.json','w').write(json.dumps({"name":"showcase","objects":objects},indent=1)+"\n")
