#!/usr/bin/env python3
# How the draft of the 36 levels was made: the words of the spelling scale's steps 1 to 23 (the
# reference file is not part of the project: its path is given in LEXI_SCALE), less the outdated
# words, plus the existing words, the verb forms, the feminines and the little words of the
# homophones, each placed in a level of its school band by its spelling theme.
#   LEXI_SCALE=/path/to/the/scale.tsv python3 assets/draft/plan.py
# writes levels.tsv, worklist.tsv and plan.md beside this file. Run it only before sentences are
# written for the worklist: the numbers of new words follow the level order and would move.
# ---- base
import re, collections
import os
REF = os.environ.get('LEXI_SCALE', '')
SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'source')
def band_of(step):
    return 'CP' if step<=7 else 'CE1' if step<=11 else 'CE2' if step<=15 else 'CM1' if step<=19 else 'CM2'
OE={'coeur':'cœur','oeuf':'œuf','boeuf':'bœuf','soeur':'sœur','oeuvre':'œuvre','manoeuvre':'manœuvre','manoeuvrer':'manœuvrer'}
FIT=re.compile(r"^[^\s\d;,!?.:()]{2,15}$")
def load_scale():
    out=[]
    for l in open(REF,encoding='utf-8').read().split('\n'):
        st,yr,w,cl,det=l.split('\t'); st=int(st)
        if st>23 or not FIT.match(w): continue
        w=OE.get(w,w)
        if w in ('être','avoir'): cl='Verbe'
        out.append(dict(step=st,band=band_of(st),word=w,cls=cl,detail=det))
    return out
def load_bank():
    rows=[]
    for l in open(SRC+'/bank.tsv',encoding='utf-8'):
        if l.startswith('#'): continue
        n,w,s=l.rstrip('\n').split('\t'); rows.append((int(n),w,s))
    return rows
def load_old_levels():
    lv={}
    import glob
    for p in sorted(glob.glob(SRC+'/levels-*.tsv')):
        for l in open(p,encoding='utf-8'):
            f=l.rstrip('\n').split('\t')
            if f[0]=='W': lv.setdefault(f[3],(int(f[1]),f[2]))
    return lv


# ---- feat
import re
V='aeiouyéèêëàâîïôûùœ'
def feats(w, cls=''):
    f=set(); lw=w.lower()
    if cls.startswith('Verbe'):
        f.add('verb_er' if lw.endswith('er') else 'verb_ir' if lw.endswith('ir') else 'verb_re' if lw.endswith('re') else 'verb_oir' if lw.endswith('oir') else 'verb')
    if lw.endswith('ment') and cls.startswith('Invariable'): f.add('adv_ment')
    if re.search(r'(t|s|x|ss)ion$', lw): f.add('tion')
    if re.search(r'[âêîôû]', lw): f.add('circ')
    if re.search(r'[ëïü]', lw): f.add('trema')
    if re.search(r'[éè]', lw): f.add('accent')
    if re.search(r'(bb|cc|dd|ff|gg|ll|mm|nn|pp|rr|tt|zz)', lw): f.add('double')
    if re.search(r'ss', lw): f.add('ss')
    if re.search(r'ç|c[eiy]|sc[eiy]', lw): f.add('s_c')
    if re.search(r'g[eiy]|ge[aoâ]', lw): f.add('g_soft')
    if re.search(r'gu[eiy]|gu$', lw): f.add('g_hard')
    if re.search(r'gn', lw): f.add('gn')
    if re.search(r'qu|k|ch[rl]|cc', lw): f.add('k')
    if re.search(r'^h|[^cs]h|ph|th|rh|y', lw) : f.add('h_ph_y')
    if re.search(r'(ill|[aeu]il$|eil|euil|ouil)', lw): f.add('ill')
    if re.search(r'eau|au|ô', lw): f.add('o')
    if re.search(r'ai|ei|et$|ê|è', lw): f.add('e_open')
    if re.search(r'oi|oin', lw): f.add('oi')
    if re.search(r'ou', lw): f.add('ou')
    if re.search(r'eu|œu|œ', lw): f.add('eu')
    if re.search(r'ch', lw): f.add('ch')
    if re.search(r'(a|e)[nm]([^aeiouyéèênm]|$)|(a|e)mm|enn', lw): f.add('an')
    if re.search(r'o[nm]([^aeiouyéèênm]|$)', lw): f.add('on')
    if re.search(r'(i|ai|ei|u|y)[nm]([^aeiouyéèênm]|$)', lw): f.add('in')
    if re.search(r'[tdsxpgzc]$', lw) and not re.search(r'(ez|er)$', lw) and cls and not cls.startswith('Verbe'): f.add('silent')
    if re.search(r'(eur|eux|euse)$', lw): f.add('eur')
    if re.search(r'(age|oir|oire|ure)$', lw): f.add('suffix')
    if re.search(r'(ette|elle)$', lw): f.add('ette')
    if re.search(r'(ier|ière)$', lw) and not cls.startswith('Verbe'): f.add('ier')
    if re.search(r'(té|tié|ée)$', lw) and cls.startswith('Nom'): f.add('tee')
    if re.search(r'[-\']', lw): f.add('compound')
    if re.search(r'(able|ible|ique|al|el)$', lw) and cls.startswith('Adj'): f.add('adj_suffix')
    return f

def feats2(w, cls=''):
    f=feats(w,cls); lw=w.lower()
    if re.search(r'[aeiouyéèêàâîôû]s[aeiouyéèêàâîôû]', lw): f.add('z_s')
    if re.search(r'(b|c|d|f|g|p|t|v)(r|l)', lw): f.add('cluster')
    if re.search(r'[^aeiouyéèê]e$', lw): f.add('final_e')
    if re.search(r'(eau|eaux|aux|oux|eux)$', lw): f.add('x_plural')
    return f


# ---- adds
# Added words: verb forms, feminines, function words. (word, class, note, band, theme)
FORMS = []
def add(words, cls, note, band, theme):
    for w in words.split():
        FORMS.append((w, cls, note.format(w=w), band, theme))
# CE1: être and avoir in the present
for w, p in [('suis','je suis'),('es','tu es'),('est','il est'),('sommes','nous sommes'),('êtes','vous êtes'),('sont','ils sont')]:
    FORMS.append((w,'verb form',f'être au présent : « {p} »','CE1','etre_avoir'))
for w, p in [('ai',"j'ai"),('as','tu as'),('avons','nous avons'),('avez','vous avez'),('ont','ils ont')]:
    FORMS.append((w,'verb form',f'avoir au présent : « {p} »','CE1','etre_avoir'))
# CE1: subject pronouns and the little words of the homophones
for w, n in [('je','pronom : « je » devant un verbe'),('tu','pronom : « tu » + verbe en -s'),('il','pronom : « il »'),('elle','pronom : « elle », une fille ou un nom féminin'),
             ('nous','pronom : « nous » + verbe en -ons'),('vous','pronom : « vous » + verbe en -ez'),('ils','pronom pluriel : « ils » (s muet)'),('elles','pronom pluriel : « elles » (s muet)')]:
    FORMS.append((w,'pronoun',n,'CE1','petits_mots'))
for w, n in [('et','conjonction « et » (on peut dire « et puis »), pas le verbe « est »'),('ou',"conjonction « ou » (on peut dire « ou bien »), pas « où »"),
             ('on',"pronom « on » (on peut dire « il »), pas le verbe « ont »"),('mes','déterminant « mes » (les miens), pas « mais »'),
             ('ces','déterminant « ces » (on montre), pas « ses »'),('ses','déterminant « ses » (les siens), pas « ces »'),
             ('ce','déterminant « ce » devant un nom masculin, pas « se »'),('se','pronom « se » devant un verbe (il se lave), pas « ce »')]:
    FORMS.append((w,'function word',n,'CE1','petits_mots'))
# CE2: present of the common irregular verbs
for verb, forms in [('aller','vais:je vais vas:tu vas va:il va allons:nous allons allez:vous allez vont:ils vont'),
                    ('faire','fais:je fais fait:il fait faisons:nous faisons faites:vous faites font:ils font'),
                    ('dire','dis:je dis dit:il dit disons:nous disons dites:vous dites disent:ils disent'),
                    ('venir','viens:je viens vient:il vient venons:nous venons venez:vous venez viennent:ils viennent')]:
    for f in forms.split(' ', ) if False else []: pass
    items = forms.split(' ')
    i = 0
    while i < len(items):
        w, p = items[i].split(':')[0], items[i].split(':')[1] + ' ' + items[i+1]
        FORMS.append((w,'verb form',f'{verb} au présent : « {p} »','CE2','present1')); i += 2
for verb, forms in [('pouvoir','peux:je peux peut:il peut pouvons:nous pouvons pouvez:vous pouvez peuvent:ils peuvent'),
                    ('vouloir','veux:je veux veut:il veut voulons:nous voulons voulez:vous voulez veulent:ils veulent'),
                    ('voir','vois:je vois voit:il voit voyons:nous voyons voyez:vous voyez voient:ils voient'),
                    ('prendre','prends:je prends prend:il prend prenons:nous prenons prenez:vous prenez prennent:ils prennent'),
                    ('savoir','sais:je sais sait:il sait savons:nous savons savez:vous savez savent:ils savent'),
                    ('mettre','mets:je mets met:il met mettons:nous mettons mettez:vous mettez mettent:ils mettent')]:
    items = forms.split(' ')
    for i in range(0, len(items), 2):
        w, p = items[i].split(':')[0], items[i].split(':')[1] + ' ' + items[i+1]
        FORMS.append((w,'verb form',f'{verb} au présent : « {p} »','CE2','present2'))
# CE2: regular verbs in -er, the endings of the present
for w, p in [('joues','tu joues'),('jouons','nous jouons'),('jouez','vous jouez'),('jouent','ils jouent'),('chantent','ils chantent'),
             ('parlent','elles parlent'),('regardent','ils regardent'),('aiment','ils aiment'),('mangeons','nous mangeons (e après g)'),
             ('nageons','nous nageons (e après g)'),('chantons','nous chantons'),('finissons','nous finissons'),('finissent','ils finissent')]:
    FORMS.append((w,'verb form',f'présent : « {p} »','CE2','verbs_ce2'))
# CM1: imperfect and future
for w, p in [('étais',"j'étais"),('était','il était'),('étions','nous étions'),('étaient','ils étaient'),('avais',"j'avais"),('avait','il avait'),
             ('avions','nous avions'),('avaient','ils avaient'),('allait','il allait'),('faisait','il faisait'),('disait','il disait'),
             ('pouvait','il pouvait'),('voulait','il voulait'),('jouait','il jouait'),('jouaient','ils jouaient'),('mangeait','il mangeait (e après g)'),
             ('finissait','il finissait'),('prenait','il prenait'),('venait','il venait'),('voyait','il voyait')]:
    FORMS.append((w,'verb form',f'imparfait : « {p} »','CM1','imparfait'))
for w, p in [('serai','je serai'),('sera','il sera'),('seront','ils seront'),('aurai',"j'aurai"),('aura','il aura'),('auront','ils auront'),
             ('irai',"j'irai"),('ira','il ira'),('ferai','je ferai'),('fera','il fera'),('dirai','je dirai'),('viendra','il viendra'),
             ('pourra','il pourra'),('verra','il verra'),('voudra','il voudra'),('saura','il saura'),('jouerai','je jouerai'),('finira','il finira')]:
    FORMS.append((w,'verb form',f'futur : « {p} »','CM1','futur'))
for w, p in [('voudrais','je voudrais'),('pourrais','je pourrais'),('serait','il serait'),('aurait','il aurait')]:
    FORMS.append((w,'verb form',f'conditionnel présent : « {p} » (optionnel)','CM1','futur'))
# CM2: past participles (passé composé)
for w, p in [('mangé',"j'ai mangé (pas « manger »)"),('joué','il a joué'),('tombé','il est tombé'),('arrivé','il est arrivé'),('parlé','elle a parlé'),
             ('chanté','nous avons chanté'),('regardé','tu as regardé'),('allé','il est allé'),('fini','il a fini'),('parti','il est parti'),
             ('sorti','il est sorti'),('dormi','il a dormi'),('vu','il a vu'),('su','il a su'),('pu','il a pu'),('voulu','il a voulu'),
             ('venu','il est venu'),('lu','il a lu'),('bu','il a bu'),('eu',"j'ai eu"),('pris','il a pris'),('mis','il a mis'),
             ('appris','il a appris'),('compris','il a compris'),('écrit','il a écrit'),('né','il est né'),('resté','il est resté'),('fallu','il a fallu')]:
    FORMS.append((w,'verb form',f'participe passé : « {p} »','CM2','participe'))
# CM2: grammatical homophones that are not words of the scale or forms above
for w, n in [("c'est","« c'est » (cela est), pas « s'est » ni « ses »"),("s'est","« s'est » devant un participe (il s'est lavé), pas « c'est »"),
             ('leurs','déterminant pluriel « leurs » (leurs jouets)'),("n'y","« n'y » (il n'y a pas), pas « ni »"),("qu'il","« qu'il » (je veux qu'il vienne), pas « qui »"),
             ("l'a","« l'a » (il l'a vu), pas « la » ni « là »"),('quel',"déterminant « quel » devant un nom masculin"),('quelle','« quelle » devant un nom féminin (quelle chance)'),
             ('peu','adverbe « peu » (un peu), pas « peut »'),('cet','« cet » devant un nom masculin qui commence par une voyelle (cet arbre)'),
             ('cette','« cette » devant un nom féminin')]:
    FORMS.append((w,'function word',n,'CM2','homophones'))
# Feminine adjectives whose spelling changes (the masculine is a word of the scale)
FEM = {
 'bon':'bonne','gros':'grosse','gentil':'gentille','blanc':'blanche','long':'longue','doux':'douce','faux':'fausse','sec':'sèche',
 'premier':'première','dernier':'dernière','vieux':'vieille','nouveau':'nouvelle','beau':'belle','fou':'folle','mou':'molle','frais':'fraîche',
 'gras':'grasse','bas':'basse','épais':'épaisse','muet':'muette','net':'nette','inquiet':'inquiète','complet':'complète','secret':'secrète',
 'neuf':'neuve','vif':'vive','actif':'active','heureux':'heureuse','malheureux':'malheureuse','joyeux':'joyeuse','curieux':'curieuse',
 'généreux':'généreuse','dangereux':'dangereuse','roux':'rousse','cher':'chère','fier':'fière','léger':'légère','entier':'entière',
 'étranger':'étrangère','ancien':'ancienne','cruel':'cruelle','éternel':'éternelle','naturel':'naturelle','pareil':'pareille','mignon':'mignonne',
 'franc':'franche','public':'publique','malin':'maligne','favori':'favorite','gracieux':'gracieuse','silencieux':'silencieuse',
 'sérieux':'sérieuse','précieux':'précieuse','délicieux':'délicieuse','bref':'brève','sot':'sotte','las':'lasse','frais':'fraîche',
 'violet':'violette','coquet':'coquette','brutal':'brutale','muet':'muette','particulier':'particulière','régulier':'régulière',
 'printanier':'printanière','personnel':'personnelle','mortel':'mortelle','attentif':'attentive','instructif':'instructive',
 'plaintif':'plaintive','relatif':'relative','sportif':'sportive','vigoureux':'vigoureuse','furieux':'furieuse','affreux':'affreuse',
 'paresseux':'paresseuse','peureux':'peureuse','courageux':'courageuse','nombreux':'nombreuse','mystérieux':'mystérieuse',
 'merveilleux':'merveilleuse','lumineux':'lumineuse','fameux':'fameuse','creux':'creuse','prodigieux':'prodigieuse','matinal':'matinale',
}


# ---- plan
import re, collections, sys
scale = bank = old = None


DROPS = {  # scale words a teacher of today would leave out
 'pipe': 'smoking pipe: outdated and unsuited to a child (step 3 of the scale)',
 'encrier': 'inkwell: an object of the old classroom',
 'plumier': 'pen box of the old classroom (today: trousse)',
 'porte-plume': 'dip-pen holder of the old classroom',
 'laboureur': 'ploughman: outdated trade name (today: agriculteur)',
 'pâtre': 'herdsman: outdated word (today: berger)',
 'chantre': 'church cantor: outdated',
 'charbonnage': 'coal mining: outdated industry word',
 'aviateur': 'dated (today: pilote)',
 'besogne': 'dated word for work or chore',
 'labeur': 'literary and dated word for work',
 'ramage': "literary word for birdsong, known only from fables",
 'mirer': 'literary (se mirer): unknown to today\'s children',
 'suave': 'literary adjective, nothing a child writes',
 'morne': 'literary adjective, rare in children\'s writing',
 'mouvoir': 'literary verb, replaced by bouger',
 'outre': 'literary preposition (en outre)',
 'souper': 'dated in France for the evening meal (dîner)',
 'bluet': 'old spelling of bleuet, which stays',
 'aumône': 'dated',
 'colonial': 'word of the colonial-era schoolbooks',
 'infirme': 'dated and hurtful (today: handicapé)',
 'jouir': 'dated in the sense of the scale, with an adult meaning today',
 'apostolique': 'liturgical vocabulary of the old parish school',
 'vicaire': 'liturgical vocabulary of the old parish school',
 'sacrement': 'liturgical vocabulary of the old parish school',
 'cantique': 'liturgical vocabulary of the old parish school',
 'chapelet': 'liturgical vocabulary of the old parish school',
 'pénitence': 'liturgical vocabulary of the old parish school',
 'bénédiction': 'liturgical vocabulary of the old parish school',
 'communion': 'liturgical vocabulary of the old parish school',
 'évangile': 'liturgical vocabulary of the old parish school',
 'patronage': 'the old parish youth club',
 'cadavre': 'morbid: no sentence fits a child\'s world',
 'deuil': 'mourning: no sentence fits a child\'s world without sadness',
 'décéder': 'formal word for dying: sad and adult',
 'cigarette': 'smoking has no place in a child\'s spelling list',
 'ivresse': 'drunkenness: unsuited to a child',
}
EXISTING_OUT = {'monocle': 'outdated object', 'trolleybus': 'outdated vehicle, unknown to most children'}

CP_LEVELS = [
 (1, 'Les syllabes simples', 'papa rue été bébé robe rive mal sur lui mars table école nature sucre tête avec revenir',
     'moto lama kiwi judo taxi pile domino radio tomate olive canapé pyjama lavabo pirate zéro jupe dé bol ski bus'),
 (2, 'Les syllabes avec r et l', 'carte barbe porte poste livre triste brique terre classe plante fermier facteur',
     'arbre fleur tigre plume sable crabe zèbre trèfle'),
 (3, 'Les sons : ou, on, an, in', 'maman jardin lion matin lapin moulin vendredi lundi pour route rouge femme homme',
     'bisou toupie doudou nounours melon citron violon dragon ourson pompon panda dinde'),
 (4, 'Les sons : ch, oi, ai, eu', 'chat vache branche cheminée poire soir maison deux feu jeudi soleil vigne achat',
     'chiot caniche pioche chenille chaussette arrosoir rasoir framboise patinoire'),
]
PUSH = {'tuba':'CM1','tipi':'CM1','groin':'CM1','cygne':'CM1','tam-tam':'CM1','sandale':'CE2','yoga':'CM2','kimono':'CE2',
        'koala':'CE2','pion':'CE2','ananas':'CE2','parasol':'CE2','agenda':'CE2','robot':'CE2','épingle':'CE2','pingouin':'CM1'}
def old_band(lv):
    return 'CE1' if lv <= 9 else 'CE2' if lv <= 18 else 'CM1' if lv <= 27 else 'CM2'

# Level plan per band: (level, title, key), and the order in which keys claim words.
BANDS = {
 'CE1': [(5,'Être, avoir, les verbes','verbs'),(6,'Les petits mots','petits_mots'),(7,'Les sons : an, on, in, ou','nasal'),
         (8,'Les sons : ch, ge, oi, eu','digraph'),(9,'Les accents : é, è, ê','accent'),(10,'Lettres finales, doublées','muettes')],
 'CE2': [(11,'Le présent des verbes','present'),(12,"Les verbes à l'infinitif",'verbs'),(13,'Les sons : an, on, in','nasal'),
         (14,'Les sons : ou, oi, eu, au','digraph'),(15,'Les lettres s, c et g','scg'),(16,'Les accents : é, è, ê, ë','accent'),
         (17,'Les consonnes doubles','double'),(18,'La lettre finale','muettes')],
 'CM1': [(19,"L'imparfait et le futur",'imparfait'),(20,'Les verbes en -er','verbs_er'),(21,'Verbes en -ir, -re, -oir','verbs'),
         (22,'Les sons : an, on, in','nasal'),(23,'Lettres s, c, g et -tion','scg'),(24,'Les accents : é, è, ê, ë','accent'),
         (25,'Les consonnes doubles','double'),(26,'Suffixes -age, -eur, -ure','suffix'),(27,'Lettres finales, h, -ment','muettes')],
 'CM2': [(28,'Les homophones','homophones'),(29,'Le participe passé','participe'),(30,'Les verbes en -er','verbs_er'),
         (31,'Verbes en -ir, -re, -oir','verbs'),(32,'Les sons : an, on, in','nasal'),(33,'Les accents : é, è, ê, ë','accent'),
         (34,'Les consonnes doubles','double'),(35,'Suffixes -age, -eur, -ure','suffix'),(36,'Lettres finales, h, -ment','muettes')],
}
PRIORITY = {
 'CE1': ['verbs','petits_mots','accent','nasal','digraph','muettes'],
 'CE2': ['present','verbs','double','accent','scg','nasal','digraph','muettes'],
 'CM1': ['imparfait','verbs_er','verbs','suffix','scg','double','accent','nasal','muettes'],
 'CM2': ['homophones','participe','verbs_er','verbs','suffix','double','accent','nasal','muettes'],
}
THEME_OF_FORM = {'etre_avoir':'verbs','petits_mots':'petits_mots','present1':'present','present2':'present','verbs_ce2':'present',
                 'imparfait':'imparfait','futur':'imparfait','participe':'participe','homophones':'homophones'}
def matches(k, f, cls, w):
    verb = cls.startswith('Verbe')
    if k=='petits_mots': return cls.startswith(('Invariable','Pronom','Déterminant')) and not f & {'adv_ment'}
    if k=='verbs': return verb
    if k=='verbs_er': return verb and w.endswith('er')
    if k=='verbs_cger': return verb and re.search(r'(cer|ger|yer|eler|eter)$', w)
    if k=='accent': return bool(f & {'accent','circ','trema','e_open'})
    if k=='nasal': return bool(f & {'an','on','in'}) or ('ou' in f and k in CURRENT_KEYS_NO_DIGRAPH)
    if k=='digraph': return bool(f & {'ch','oi','eu','o','ill','gn','ou','g_soft'})
    if k=='scg': return bool(f & {'ss','s_c','g_soft','g_hard','z_s','k','tion','gn'})
    if k=='double': return bool(f & {'double'})
    if k=='suffix': return bool(f & {'suffix','eur','ier','tee','ette'}) and not cls.startswith('Verbe')
    if k=='muettes': return True
    return False
CURRENT_KEYS_NO_DIGRAPH = set()
def classify(band, r):
    if r.get('theme'): return r['theme']
    f = feats2(r['word'], r['cls']); cls = r['cls']
    if band == 'CE1': CURRENT_KEYS_NO_DIGRAPH.add('nasal')
    else: CURRENT_KEYS_NO_DIGRAPH.discard('nasal')
    for k in PRIORITY[band]:
        if matches(k, f, cls, r['word']): return k

def options(band, r):
    if r.get('theme'): return [r['theme']]
    f = feats2(r['word'], r['cls']); cls = r['cls']
    if band == 'CE1': CURRENT_KEYS_NO_DIGRAPH.add('nasal')
    else: CURRENT_KEYS_NO_DIGRAPH.discard('nasal')
    opts = [k for k in PRIORITY[band] if matches(k, f, cls, r['word'])]
    if cls.startswith('Verbe'):  # a verb stays with the verbs unless its own spelling theme has room
        vk = [k for k in opts if k.startswith('verbs')]
        opts = vk[:1] + [k for k in opts if not k.startswith('verbs') and k != 'muettes']
    else:
        real = [k for k in opts if k != 'muettes']
        if f & {'silent','final_e','h_ph_y','adv_ment','x_plural'} or not real: real.append('muettes')
        opts = real
    return opts

def assign(band, records, cap_factor=1.2):
    keys = [k for _, _, k in BANDS[band]]
    fixed = {k: 0 for k in keys}
    total = len(records)
    cap = {k: cap_factor * total / len(keys) for k in keys}
    out = {}
    opt = {id(r): options(band, r) for r in records}
    for r in sorted(records, key=lambda r: (len(opt[id(r)]), r['word'])):
        o = opt[id(r)]
        k = next((k for k in o if fixed[k] < cap[k]), None) or min(o, key=lambda k: fixed[k])
        out[id(r)] = k; fixed[k] += 1
    return out, fixed

def build():
    recs = []   # every (word, band) placement; a word may get a second one
    seen = set()
    fem_of = {}
    for r in scale:
        if r['word'] in DROPS: continue
        recs.append(dict(word=r['word'], cls=r['cls'], band=r['band'], src='scale', mand=True, note=''))
        seen.add(r['word'])
    form_words = {}
    for w, cls, note, band, theme in FORMS:
        form_words[w] = (cls, note, band, THEME_OF_FORM[theme])
    # forms that are already words of the scale keep their place and take the form's meaning
    for rec in recs:
        if rec['word'] in form_words:
            cls, note, band, theme = form_words[rec['word']]
            rec['note'] = note
    for w, (cls, note, band, theme) in form_words.items():
        if w in seen:
            # second appearance in the form's level
            recs.append(dict(word=w, cls=cls, band=band, src='form', mand=True, note=note, theme=theme, second=True))
        elif w not in seen:
            optional = 'optionnel' in note
            recs.append(dict(word=w, cls=cls, band=band, src='form', mand=not optional, note=note.replace(' (optionnel)', ''), theme=theme))
            seen.add(w)
    # être and avoir also open the verbs of CE1
    for w in ('être', 'avoir'):
        recs.append(dict(word=w, cls='Verbe', band='CE1', src='scale', mand=True, note='infinitif', theme='verbs', second=True))
    # feminines beside their masculine
    for rec in list(recs):
        if rec['src'] == 'scale' and rec['cls'].startswith('Adj') and rec['word'] in FEM and not rec.get('second'):
            fw = FEM[rec['word']]
            if fw in seen: continue
            recs.append(dict(word=fw, cls='adjective (feminine)', band=rec['band'], src='fem', mand=True,
                             note=f"féminin de « {rec['word']} » : un nom féminin dans la phrase", follow=rec['word']))
            seen.add(fw)
    # existing words that are not words of the scale: optional, in the band of their old level
    cp_opt = {}
    for n, title, mand, opt in CP_LEVELS:
        for w in mand.split(): pass
        for w in opt.split(): cp_opt[w] = n
    for n, w, s in bank:
        if w in seen and w not in cp_opt: continue
        if w in EXISTING_OUT: continue
        if w in cp_opt:
            recs.append(dict(word=w, cls='', band='CP', src='existing' if w not in seen else 'scale', mand=False, note='', cp=cp_opt[w], second=w in seen))
            seen.add(w); continue
        band = PUSH.get(w) or old_band(old[w][0])
        recs.append(dict(word=w, cls=guess_cls(w), band=band, src='existing', mand=False, note=''))
        seen.add(w)
    # the homophones level gathers the words of each pair again, whatever their first level
    in_homophones = {r['word'] for r in recs if r.get('theme') == 'homophones'}
    for w in HOMOPHONE_SECOND:
        if w in seen and w not in in_homophones:
            recs.append(dict(word=w, cls='homophone', band='CM2', src='second', mand=True, note=NOTES.get(w, ''), theme='homophones', second=True))
    for rec in recs:
        if rec['word'] in NOTES and not rec['note']: rec['note'] = NOTES[rec['word']]
    return recs

VERBS_EXISTING = set()
def guess_cls(w):
    if re.search(r'(er|ir|re|oir)$', w) and w in VERBS_EXISTING: return 'Verbe'
    return 'Nom'
VERBS_EXISTING.update('colorier cuisiner bricoler patiner chuchoter éternuer bâiller lancer attraper compter ranger siffler applaudir goûter brûler abîmer connaître mûrir accrocher recommencer accompagner grelotter souhaiter hésiter disparaître reconnaître apparaître coûter prêter traîner chatouiller'.split())

def plan_levels():
    recs = build()
    levels = {n: dict(title=t, band='CP', key=None, words=[]) for n, t, m, o in CP_LEVELS}
    for band, lst in BANDS.items():
        for n, t, k in lst: levels[n] = dict(title=t, band=band, key=k, words=[])
    cp_mand = {}
    for n, t, m, o in CP_LEVELS:
        for w in m.split(): cp_mand[w] = n
    key_level = {(band, k): n for band, lst in BANDS.items() for n, t, k in lst}
    placed = {}
    for band in BANDS:
        rs = [r for r in recs if r['band'] == band and not r.get('follow')]
        out, fixed = assign(band, rs)
        for r in rs:
            n = key_level[(band, out[id(r)])]
            levels[n]['words'].append(r); placed.setdefault(r['word'], n)
    for r in recs:
        if r['band'] == 'CP':
            n = cp_mand.get(r['word']) or r.get('cp')
            levels[n]['words'].append(r); placed.setdefault(r['word'], n)
    for r in recs:
        if r.get('follow'):
            n = placed[r['follow']]; levels[n]['words'].append(r); placed.setdefault(r['word'], n)
    missing = [w for w in cp_mand if not any(x['word'] == w for x in levels[cp_mand[w]]['words'])]
    assert not missing, missing
    return levels, recs
HOMOPHONE_SECOND = 'et est on ont son sont ou où ces ses mes mais ce se là quand quant sans cent sang peut peux leur tant temps près prêt dans dent vers vert verre ver mer mère maire'.split()
NOTES = {
 'son': "déterminant possessif « son » (son vélo), pas « sont » ni le son qu'on entend",
 'ton': 'déterminant possessif « ton » (ton cartable)', 'lis': 'verbe lire : « je lis » (la fleur s\'écrit lys)',
 'lys': 'la fleur', 'pas': 'la négation « ne … pas »', 'fait': 'verbe faire : « il fait »', 'été': 'la saison',
 'or': 'le métal précieux', 'car': 'conjonction « car » (parce que)', 'tour': 'la tour du château (mot existant)',
 'mais': 'conjonction « mais », pas « mes »', 'vers': 'préposition « vers » (vers la maison)', 'leur': 'devant un nom singulier (leur maison)',
 'peut': 'verbe pouvoir : « il peut »', 'sont': 'verbe être : « ils sont »', 'est': 'verbe être : « il est », pas « et »',
 'ont': 'verbe avoir : « ils ont », pas « on »', 'là': 'adverbe de lieu « là », pas « la »', 'part': 'une part de gâteau',
 'point': 'le point à la fin de la phrase', 'fin': 'la fin de l\'histoire', 'tant': '« tant » (tant de bonbons), pas « temps »',
 'cent': 'le nombre 100', 'sang': 'le sang rouge du corps', 'sans': 'préposition « sans » (sans sucre)', 'parti': 'verbe partir : « il est parti »',
 'écrit': 'participe passé : « il a écrit »', 'clef': 'la clef de sol, en musique', 'mine': 'la mine du crayon', 'voile': 'la voile du bateau',
 'manche': 'la manche du pull', 'pêche': 'la pêche au poisson (le fruit est un mot existant)', 'vol': "le vol de l'oiseau",
 'bonne': 'adjectif féminin « bonne » (une bonne soupe)', 'premier': 'adjectif numéral ordinal', 'tous': 'déterminant pluriel « tous les… »',
 'tout': '« tout le… »', 'même': '« le même… »', 'neuf': 'le nombre 9 (le féminin « neuve » a son mot)', 'mort': 'un arbre mort, une feuille morte (pas de tristesse)',
 'être': 'infinitif du verbe être', 'avoir': 'infinitif du verbe avoir', 'tuer': 'au sens de la nature (la coccinelle tue les pucerons), rien d\'effrayant',
 'quand': '« quand » (au moment où), pas « quant » ni « camp »', 'quant': '« quant à moi »', 'peu': 'adverbe « peu » (un peu), pas « peut »',
}

HOMOPHONE_GROUPS = ['foi foie fois', 'père paire', 'mai mais mes', 'cou coup', 'cour cours court', 'chant champ', 'pain pin',
  'faim fin', 'conte compte', 'vin vingt', 'date datte', 'sel selle', 'mer mère maire', 'ver verre vert vers', 'sain saint', 'pois poids',
  'toi toit', 'voie voix', 'tâche tache', 'tant temps', 'cent sang sans', 'près prêt', 'plaine pleine', 'chêne chaîne', 'saut seau sot',
  'court cours', 'thé tes', 'signe cygne', 'balle bal', 'cane canne', 'mur mûr mûre', 'sur sûr', 'dû du', 'peu peut peux', 'quand quant',
  'son sont', 'on ont', 'et est', 'ou où', 'ce se', 'ces ses', 'la là', 'leur leurs', 'cet cette', 'quel quelle', 'air aire', 'auteur hauteur',
  'bout boue', 'boulot', 'cœur chœur', 'comte compte conte', 'fond fonds', 'golf golfe', 'lait laid', 'mal malle', 'mètre maître', 'palais palet',
  'pêche péché', 'poing point', 'port porc', 'rein reine', 'roue roux', 'sceau seau', 'tante tente', 'vent vend', 'verre vert']
POLYSEMOUS = {'livre': 'le livre que l\'on lit', 'porte': 'la porte de la maison (nom)', 'marche': 'la marche de l\'escalier ou la marche à pied (nom)',
  'ferme': 'la ferme des animaux (nom)', 'poste': 'la poste où l\'on envoie les lettres', 'mode': 'la mode des vêtements',
  'somme': 'le résultat d\'une addition', 'garde': 'la garde du château ou le chien de garde (nom)', 'couche': 'la couche du bébé',
  'manche': 'la manche du pull', 'mousse': 'la mousse verte sur les pierres', 'glace': 'la glace à la vanille ou la glace du lac',
  'place': 'la place du village', 'carte': 'la carte à jouer ou la carte du pays', 'bande': 'une bande de papier ou une bande d\'amis',
  'court': 'adjectif « court » (le contraire de long)', 'sort': 'le sort jeté par la sorcière (nom)', 'rayon': 'un rayon de soleil',
  'mine': 'la mine du crayon', 'voile': 'la voile du bateau', 'pièce': 'une pièce de la maison ou une pièce de monnaie',
  'feuille': 'la feuille de l\'arbre ou de papier', 'lettre': 'la lettre que l\'on écrit', 'note': 'la note de musique ou la note de l\'élève',
  'tour': 'la tour du château', 'cours': 'le cours de musique', 'pas': 'la négation « ne … pas »'}
RENAMED = {}
CLASS_FR = {'nom masculin':'nom masculin','nom féminin':'nom féminin','verbe 1er group':'verbe','verbe 2ème group':'verbe','verbe 3ème group':'verbe',
            'adjectif qualificatif':'adjectif','adverbe':'adverbe','adjectif numéral':'déterminant numéral','préposition':'préposition',
            'pronom':'pronom','conjonction':'conjonction','adjectif indéfini':'déterminant','interjection':'interjection'}
def emit(outdir):
    import os
    levels, recs = plan_levels()
    detail = {r['word']: CLASS_FR.get(r['detail'], r['detail']) for r in scale}
    for w in ('être', 'avoir'): detail[w] = 'verbe'
    # manchot joins pingouin's level: the southern bird, with the picture that pingouin must not have
    for n, L in levels.items():
        if any(r['word'] == 'pingouin' for r in L['words']):
            L['words'].append(dict(word='manchot', cls='nom masculin', band=L['band'], src='new', mand=False,
                                   note="l'oiseau du pôle Sud qui ne vole pas (le pingouin vit au nord et vole)"))
    for L in levels.values():
        for r in L['words']: r['word'] = RENAMED.get(r['word'], r['word'])
    existing = {RENAMED.get(w, w): n for n, w, s in bank}
    # numbers for the new words: after the existing records, in level order, then alphabetical
    first_level = {}
    info = {}
    for n in sorted(levels):
        for r in levels[n]['words']:
            first_level.setdefault(r['word'], n)
            i = info.setdefault(r['word'], dict(cls='', note=''))
            if not i['cls']:
                i['cls'] = detail.get(r['word']) or {'verb form':'forme verbale','pronoun':'pronom','function word':'mot-outil',
                           'adjective (feminine)':'adjectif féminin','homophone':''}.get(r['cls'], '') or ('verbe' if r['cls'] == 'Verbe' else r['cls'] if r['cls'].startswith('nom') else '')
            if r.get('note') and not i['note']: i['note'] = r['note']
    masc = {m: f for m, f in FEM.items()}
    groups = [g.split() for g in HOMOPHONE_GROUPS]
    for w, i in info.items():
        if i['note']: continue
        for g in groups:
            if w in g:
                others = [x for x in g if x != w]
                i['note'] = 'homophone de ' + ', '.join(f'« {x} »' for x in others) + ' : la phrase montre ce sens-ci'
                break
        else:
            if w in masc: i['note'] = f"masculin (le féminin « {masc[w]} » a son propre mot)"
            elif i['cls'] == 'verbe': i['note'] = 'infinitif'
            elif w in POLYSEMOUS: i['note'] = POLYSEMOUS[w]
    new = sorted((w for w in first_level if w not in existing), key=lambda w: (first_level[w], w))
    number = {w: existing[w] for w in existing}
    for k, w in enumerate(new): number[w] = len(bank) + k
    os.makedirs(outdir, exist_ok=True)
    with open(outdir + '/levels.tsv', 'w', encoding='utf-8') as f:
        f.write("# LEXIPLUME : projet des 36 niveaux (à reprendre dans source/ quand toutes les phrases sont écrites).\n")
        f.write("# T<tab>niveau<tab>titre, puis W<tab>niveau<tab>O|F<tab>mot (O obligatoire, F facultatif).\n")
        for n in sorted(levels):
            L = levels[n]
            f.write(f"T\t{n}\t{L['title']}\n")
            ws = sorted(L['words'], key=lambda r: (not r['mand'], r['word']))
            seenw = set()
            for r in ws:
                if r['word'] in seenw: continue
                seenw.add(r['word'])
                f.write(f"W\t{n}\t{'O' if r['mand'] else 'F'}\t{r['word']}\n")
    with open(outdir + '/worklist.tsv', 'w', encoding='utf-8') as f:
        f.write("number\tword\tclass\tlevel\ttheme\tnote\tpicture\n")
        for w in new:
            n = first_level[w]
            f.write(f"{number[w]}\t{w}\t{info[w]['cls']}\t{n}\t{levels[n]['title']}\t{info[w]['note']}\t\n")
    return levels, new, number, info


def write_plan(outdir, levels, new, number, info):
    step = {r['word']: r['step'] for r in scale}
    in_scale = {r['word'] for r in scale}
    kept_scale = [w for w in in_scale if w not in DROPS]
    bank_set = {w for n, w, s in bank}
    level_words = {r['word'] for L in levels.values() for r in L['words']}
    entries = sum(len({r['word'] for r in L['words']}) for L in levels.values())
    existing_in_levels = level_words & bank_set
    forms = [w for w, c, n, b, t in FORMS if w in level_words and w not in in_scale and w not in bank_set]
    fems = [f for m, f in FEM.items() if f in level_words and f not in in_scale and f not in bank_set]
    lines = ['# LEXIPLUME: the plan of the 36 levels (draft)', '',
             'Made by `plan.py` from the spelling scale (steps 1 to 23, CP to CM2) and the existing content;',
             '`levels.tsv` holds the levels in the sources\' layout, `worklist.tsv` the words that need a sentence.', '',
             '## Counts', '',
             f'- Words of the scale\'s steps 1 to 23 that a blank can hold: {len(in_scale)}',
             f'- Of them left out as outdated or unsuited (list below): {len(DROPS)}; kept: {len(kept_scale)}',
             f'- Existing words (records 0 to {len(bank) - 1}): {len(bank)}; in the levels: {len(existing_in_levels)}'
             f' ({len(existing_in_levels & in_scale)} are words of the scale); left as bank-only records: {len(bank_set - level_words)}'
             f' ({", ".join(sorted(bank_set - level_words))})',
             f'- Verb forms and little words added: {len(forms)}; feminine adjectives added: {len(fems)}; new noun: manchot',
             f'- Level words in all (distinct): {len(level_words)}; level entries (a word may sit in two levels): {entries}',
             f'- New words needing a sentence (worklist.tsv, numbers {len(bank)} to {len(bank) + len(new) - 1}): {len(new)}', '',
             'Every level begins with at least 11 mandatory words and holds at least 19; all levels together hold',
             f'{entries} records, so a pupil registered on all 36 levels with the optional words has a lesson list of',
             f'{entries * 5} characters (the list\'s offsets stay within 16 bits: at most 32 767).', '',
             '## Levels', '',
             '| Level | Title | Band | Steps | Words | Mandatory / optional | New words |', '|---|---|---|---|---|---|---|']
    for n in sorted(levels):
        L = levels[n]
        ws = {}
        for r in L['words']: ws.setdefault(r['word'], r)
        m = sum(1 for r in ws.values() if r['mand'])
        st = sorted(step[w] for w, r in ws.items() if r['mand'] and w in step)
        steps = f'{st[0]}–{st[-1]}' if st else '–'
        nw = sum(1 for w in ws if w in set(new))
        lines.append(f"| {n} | {L['title']} | {L['band']} | {steps} | {len(ws)} | {m} / {len(ws) - m} | {nw} |")
    lines += ['', 'Steps: the range of scale steps of the level\'s mandatory words; a form, a feminine or a',
              'homophone repeated from an earlier band can widen it. Mandatory words are the scale\'s words of the',
              'band, with the verb forms, feminines and little words the theme teaches; optional words are the',
              'existing words that are not words of the scale.', '',
              '## Words of the scale left out', '', '| Word | Reason |', '|---|---|']
    for w in sorted(DROPS): lines.append(f'| {w} | {DROPS[w]} |')
    lines += ['', '## Existing words kept out of every level (their records stay, bank-only)', '']
    for w in sorted(EXISTING_OUT): lines.append(f'- {w}: {EXISTING_OUT[w]}')
    lines += ['', '## Verb forms and little words added', '', ', '.join(forms), '',
              '## Feminine adjectives added (each beside its masculine)', '', ', '.join(fems), '']
    open(os.path.join(outdir, 'plan.md'), 'w', encoding='utf-8').write('\n'.join(lines) + '\n')


def main():
    global scale, bank, old
    if not REF or not os.path.exists(REF):
        raise SystemExit('LEXI_SCALE must name the scale file (step, year, word, class, detail)')
    scale, bank, old = load_scale(), load_bank(), load_old_levels()
    here = os.path.dirname(os.path.abspath(__file__))
    levels, new, number, info = emit(here)
    write_plan(here, levels, new, number, info)

if __name__ == '__main__':
    main()
