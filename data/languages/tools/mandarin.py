"""Mandarin Chinese in pinyin with tone digits (chi1, xue2xi2); the "pinyin" processor of the
display puts the tone marks on the right vowels. Verbs do not inflect: aspect and negation are
particles and adverbs (le, guo, zai, hui, bu, mei). "bu" takes the second tone before a fourth
tone (bu2 qu4), which a check rule notes in the variable #b."""
import sys
from langgen import Language

L = Language('Mandarin Chinese')
L.info = dict(
    code='cmn', family='Sino-Tibetan, Sinitic',
    speakers=(920000000, 1100000000),
    countries=['China', 'Taiwan', 'Singapore', 'Malaysia'],
    summary='Mandarin verbs have a single form. Aspect is shown by particles after the verb '
            '(le for a completed action, guo for experience) or adverbs before it (zai for an '
            'action in progress); the future takes hui or yao, negation bu, and mei for what '
            'has not happened. Written here in pinyin with tone marks.',
    books=[dict(title='Mandarin Chinese: A Functional Reference Grammar',
                author='Charles N. Li; Sandra A. Thompson', publisher='University of California '
                'Press', edition=1, printplace='Berkeley', printyear=1981, id='9780520066106')],
    created='1.12.2026', status=(20, 'A small sample of verbs'))

PR = ['我 wo3', '你 ni3', '他 ta1', '我们 wo3men5', '你们 ni3men5', '他们 ta1men5']
# Each form in characters, then in pinyin: 学习了 xuéxí le. The characters of a listed verb
# and of the particles come from the item's variables (#h the verb, #s the space after the
# characters, #1.. the particles), so a verb that is not listed is written in pinyin alone.
TENSES = [(1, 'Affirmative', '#h#s%root%'), (2, 'Perfective (le)', '#h#1#s%root% le5'),
          (3, 'Experiential (guo)', '#h#2#s%root% guo4'),
          (4, 'Progressive (zai)', '#3#h#szai4 %root%'), (5, 'Future (hui)', '#4#h#shui4 %root%'),
          (6, 'Negation (bu)', '#5#h#s#b %root%'), (7, 'Negated perfective (mei)', '#6#h#smei2 %root%')]
PARTICLES = '#1>了/#2>过/#3>在/#4>会/#5>不/#6>没/#s> '
for tid, name, _ in TENSES:
    L.tense(tid, name, 6, 0, PR)
L.groups = [('[L]', 'a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z'),
            ('[S]', '[L],[L][L],[L][L][L],[L][L][L][L],[L][L][L][L][L],[L][L][L][L][L][L]')]
p = L.pattern(1, 'every verb')
for tid, name, text in TENSES:
    L.simple(p, tid, [text] * 6, stem='')
L.rule('*', setvariable='#b>bu4')
L.rule('[S]4*', setvariable='#b>bu2', comment='bu2 before a fourth tone: bu2 qu4')
L.rule('[S]4', setvariable='#b>bu2')
L.rule('*', resulttype=1)
VERBS = [('chi1', '吃'), ('he1', '喝'), ('qu4', '去'), ('lai2', '来'), ('kan4', '看'),
         ('shuo1', '说'), ('xue2xi2', '学习'), ('mai3', '买'), ('zou3', '走'),
         ('lv3xing2', '旅行'), ('gong1zuo4', '工作'), ('shui4jiao4', '睡觉')]
for w, han in sorted(VERBS):
    L.item(w, 1, setvariable='#h>%s/%s' % (han, PARTICLES))
# A verb typed in characters is found as its pinyin (学习 -> xue2xi2); longer words first.
L.preprocess = [(han, w) for w, han in sorted(VERBS, key=lambda x: -len(x[1]))]
# v is the usual way of typing ü; the processor then marks its tone
L.ime = ('pinyin', [('v', '00FC', True)])

if __name__ == '__main__':
    sys.stdout.write(L.xml())
