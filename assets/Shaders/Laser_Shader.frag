// A beam: the shape of the beam picture (texture1) filled with a moving pattern taken from
// replacementTexture, brightest along its middle.
uniform sampler2D texture1;
uniform sampler2D replacementTexture;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 shape = texture2D(texture1, uv);
    vec4 fill = texture2D(replacementTexture, fract(uv * 4.0));
    gl_FragColor = vec4(mix(fill.rgb, vec3(1.0), shape.r * 0.5), shape.a) * gl_Color;
}
