import os
from lib import *
import buttons, envelopes, crane, duck, tree, baubles, balloons, garland, flowers, puzzle, table, misc, title, activities

buttons.quit_button(); buttons.continue_button(); buttons.cancel_button(); buttons.speaker_button()
envelopes.closed_envelope(); envelopes.open_envelope()
crane.trolley(0); crane.trolley(1)
duck.duck(); tree.fir_tree(); baubles.baubles(); balloons.balloons(); garland.garland()
flowers.flower513(); flowers.flower514(); flowers.flower515(); flowers.flower516()
puzzle.sheets(); table.table(); misc.noimage(); misc.icon(); title.scene()
for f in (activities.a01, activities.a02, activities.a03, activities.a04, activities.a05,
          activities.a06, activities.a07, activities.a08, activities.a09, activities.a10): f()

import unicodedata
USED.setdefault('screen500.svg', set()).add('27a1')
USED.setdefault('screen502.svg', set()).add('2709')
USED.setdefault('envelope-open.svg', set()).add('2709')
def nm(code):
    try: return unicodedata.name(chr(int(code, 16))).lower()
    except Exception: return code
ROWS = [
 ('screen500.svg', 'Quit button: an open door with a green arrow going out', '57 x 65 (49 x 57 on the lesson screen)', 'viewBox 57 x 65; transparent corners'),
 ('screen501.svg', '"Continue" button: green circle with an arrow; the lower third is plain white for the printed word "Continue"', '57 x 60 and 57 x 65', 'the program prints the caption from y 41 (60 high) or 46-47 (65 high)'),
 ('screen502.svg', 'Closed envelope with a star seal; plain middle for the printed total', '120 x 57 (also 109 x 48)', 'flap tip above y 26 so the total printed from y 27 stays readable'),
 ('screen503.svg', 'Crane trolley, frame 1 (lamp on)', 'picture 122 x 69, area 113 x 59 at (5, 5) copied', 'wheels touch the top edge of the area (the rail is above); the cable leaves the hook block at area (79, 47)'),
 ('screen504.svg', 'Crane trolley, frame 2 (lamp off, drum turned)', 'as 503', 'same outline as 503'),
 ('screen505.svg', 'Duck (duckling) swimming to the left; plain yellow belly for the red letter', '43 x 57', 'letter centred on x 21 from y 20; transparent background'),
 ('screen506.svg', 'Fir tree with a star, for the baubles', '353 x 462 (top 353 x 432 shown)', 'branches cover the 80 bauble places; transparent background'),
 ('screen507.svg', 'Red bauble (white letter)', '24 x 28', 'ball from x 1 to 23; same outline as 508 and 509'),
 ('screen508.svg', 'Bauble mask: black where a bauble is opaque, white elsewhere', '24 x 28', 'opaque white background'),
 ('screen509.svg', 'Golden bauble (dark blue letter)', '24 x 28', 'same outline as 507'),
 ('screen510.svg', 'Red balloon (yellow letter)', '41 x 56', 'knot near x 24 at the bottom, where the program ties the string'),
 ('screen511.svg', 'Blue balloon (yellow letter)', '41 x 56', 'as 510'),
 ('screen512.svg', 'Garland of little flags', '714 x 41', 'transparent background'),
 ('screen513.svg', 'Blue flower; dark heart for the white letter', '41 x 41', 'letter centred on x 21 at the top; transparent (the control is green)'),
 ('screen514.svg', 'Purple flower', '41 x 41', 'as 513'),
 ('screen515.svg', 'Red tulip', '41 x 41', 'as 513'),
 ('screen516.svg', 'Sunflower', '41 x 41', 'as 513'),
 ('screen517.svg', 'Puzzle piece sheet: first, middle and last piece shapes', '153 x 57', 'cells at x 8 (47 wide), 60 (47 wide), 108 (40 wide), 47 high from y 2; bodies in cell columns 6-39 and rows 1-44; a tab on the right of the first and middle shapes fits the hollow on the left of a piece 34 further on; the first piece has a straight left edge, the last a straight right edge; the letter is centred on cell x 23'),
 ('screen518.svg', 'Puzzle mask sheet: black where a piece is opaque, white elsewhere', '153 x 57', 'exactly the outlines of 517'),
 ('screen519.svg', 'Board with five letter rows standing on a table', '321 x 345', 'rows at y 13 + 33k (28 high) from x 53 to 293; the table top under the tile pool at y 180-208; only the legs below y 212, leaving room for the instruction text and the check button'),
 ('envelope-open.svg', 'Open envelope waiting for a message', '113 x 33', 'transparent background'),
 ('title.svg', 'Title picture: the name LEXIPLUME over a world of words, a book, a quill, flying letters, rainbow, chalkboard', '660 x 478', 'the chalkboard (x 20-296, y 300-418) takes the three white labels; about 10 px left and right and 16 px at the top can fall off screen'),
 ('activity01.svg', 'Le dessin caché: letter squares half covering a house', '97 x 97', ''),
 ('activity02.svg', 'La grue: the trolley lifting the word "mot" beside a tower of words', '97 x 97', ''),
 ('activity03.svg', 'Le panneau lumineux: dot-matrix board lighting MOT', '97 x 97', ''),
 ('activity04.svg', 'Le casse-tête: jigsaw pieces J E U and a countdown', '97 x 97', ''),
 ('activity05.svg', 'Les ballons: balloons A I R over a garland', '97 x 97', ''),
 ('activity06.svg', 'Les fleurs: lettered flowers on the bed and ÉTÉ in the answer row', '97 x 97', ''),
 ('activity07.svg', 'Le Bingo: card with a covered diagonal', '97 x 97', ''),
 ('activity08.svg', 'Les canards: ducks E A U on the pond', '97 x 97', ''),
 ('activity09.svg', 'Le sapin: fir tree with lettered baubles', '97 x 97', ''),
 ('activity10.svg', 'Les tableaux: two boards with words in tiles, the pool on a table', '97 x 97', ''),
 ('cancel.svg', '"Annule" button: orange circle with a return arrow; lower third plain for the printed word', '59 x 67', 'the program prints "Annule" at (12, 47)'),
 ('speaker.svg', 'Speaker button: a loudspeaker with its sound waves, to hear the sentence', '41 x 41', 'the lesson screen shows it only where a French voice can speak'),
 ('noimage.svg', 'Default picture of a word without one: open book with a question mark', '107 x 99', 'neutral, suggests no word'),
 ('icon.svg', 'Program icon: a letter A and a quill', 'square, 64 x 64 viewBox; readable at 32 px', ''),
]
STYLE_ONLY = {'screen506.svg': {'1f332'}, 'screen513.svg': {'1f33c'}, 'screen517.svg': {'1f9e9'}, 'screen518.svg': {'1f9e9'},
              'activity04.svg': {'1f9e9'}, 'screen502.svg': {'2709'}, 'envelope-open.svg': {'2709'}, 'activity09.svg': {'1f332'}, 'activity05.svg': set()}
lines = ['# Screen pictures of LEXIPLUME', '',
 'Every picture the screens use besides the word pictures, as SVG drawn for Qt\'s SVG renderer (SVG Tiny 1.2:',
 'paths, basic shapes, solid fills and strokes, one linear gradient in the title; no clipping, masks, filters,',
 'CSS or external references). Each viewBox is the picture\'s display size in design pixels of the 640 x 480',
 'screen, so a picture fills its control exactly when stretched; they stay sharp at any magnification.',
 'Pictures drawn as sprites or over a coloured screen have a transparent background; the masks are opaque black',
 'and white. Where the program prints a letter or a caption on a picture, that area is left plain.', '',
 '`screenNNN.svg` is screen picture NNN of the picture bank (500 to 519).', '',
 '| File | Shows | Display size (design px) | Notes | Twemoji sources |', '|---|---|---|---|---|']
for f, what, size, notes in ROWS:
    used = sorted(USED.get(f, set()))
    style = STYLE_ONLY.get(f, set())
    src = ', '.join('%s (%s%s)' % (c, nm(c), ', shape style and colours' if c in style else '') for c in used) or 'own shapes in the same flat style'
    lines.append('| `%s` | %s | %s | %s | %s |' % (f, what, size, notes, src))
lines += ['',
 'Letters drawn in the pictures (the name on the title, the letters of the activity pictures and the icon) are',
 'outlines of the Liberation Sans Bold typeface (SIL Open Font License 1.1), so they look the same on every machine.', '',
 '## Licence', '',
 'Graphics adapted from Twemoji by Twitter, Inc and other contributors, licensed under CC-BY 4.0 (https://creativecommons.org/licenses/by/4.0/)',
 '', 'The Twemoji drawings were taken from the @twemoji/svg 15.0.0 package (files named by code point), then',
 'cut, recoloured, rescaled and combined with new shapes for these pictures.', '']
open(os.path.join(OUT, 'README.md'), 'w').write('\n'.join(lines))
print('written', len(ROWS), 'pictures')
