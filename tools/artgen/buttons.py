from lib import *

def plate(w, h, rim, face=WHITE):
    # a soft rounded card: coloured rim, white face, darker lip at the bottom so it reads as a button
    return (rrect(1, 2.5, w - 2, h - 3.5, 9, rim) +
            rrect(1, 1, w - 2, h - 3.5, 9, rim) +
            rrect(3, 3, w - 6, h - 7.5, 7, face))

def arrow_path():
    # the arrow of 27a1 (right arrow), 36-unit box
    return 'M7 14h9V7l13 11-13 11v-7H7z'

def quit_button():
    CUR[0] = 'screen500.svg'
    w, h = 57, 65
    b = plate(w, h, DRED)
    # doorway: a bright outside seen through the open door
    b += rrect(17, 8, 30, 50, 2, DBROWN)
    b += rect(20, 11, 24, 47, '#FFE8B6')
    b += rect(20, 46, 24, 12, GREEN)
    b += circle(37, 20, 5, GOLD)
    # the door leaf (Twemoji door), swung open towards us on its left hinge
    b += tw('1f6aa', 0, 0, 1, extra='', recolor=None).replace(
        '<g transform="translate(0 0) scale(1 1)"',
        '<g transform="matrix(0.42 -0.10 0 1.42 16.1 6.8)"', 1)
    # the way out: a big arrow leaving through the door
    b += g(path(arrow_path(), WHITE, WHITE, 5.2), 'translate(24 21) scale(0.98 0.86)')
    b += g(path(arrow_path(), GREEN), 'translate(24 21) scale(0.98 0.86)')
    return svg('screen500.svg', w, h, b, 'quit button (open door, way out)')

def continue_button():
    CUR[0] = 'screen501.svg'
    w, h = 57, 65
    b = plate(w, h, DGREEN)
    b += circle(28.5, 21.5, 16.5, GREEN)
    b += circle(28.5, 21.5, 16.5, 'none', DGREEN, 1.2)
    b += tw('27a1', 28.5 - 18 * 0.95 + 0.8, 21.5 - 18 * 0.95, 0.95, keep=[1])
    return svg('screen501.svg', w, h, b, 'Continue button, lower third left plain for the caption')

def cancel_button():
    CUR[0] = 'cancel.svg'
    w, h = 59, 67
    b = plate(w, h, ORANGE)
    b += circle(29.5, 22.5, 17, GOLD)
    b += circle(29.5, 22.5, 17, 'none', ORANGE, 1.2)
    b += tw('21a9', 29.5 - 18 * 0.9, 22.5 - 18 * 0.9, 0.9, keep=[1])
    return svg('cancel.svg', w, h, b, 'Annule button, lower third left plain for the caption')

def speaker_button():
    CUR[0] = 'speaker.svg'
    w, h = 41, 41
    b = plate(w, h, DBLUE)
    # the speaker with its sound waves (Twemoji 1f50a), on the white face
    b += tw('1f50a', 20.5 - 18 * 0.85, 19 - 18 * 0.85, 0.85)
    return svg('speaker.svg', w, h, b, 'speaker button: hear the sentence')

if __name__ == '__main__':
    quit_button(); continue_button(); cancel_button()
